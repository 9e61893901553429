#include "tests/profile/ProfileTestSupport.h"
#include "xml/XmlDocument.h"
