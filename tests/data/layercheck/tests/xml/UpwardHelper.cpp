#include "xml/XmlDocument.h"
#include "tests/profile/ProfileTestSupport.h"
