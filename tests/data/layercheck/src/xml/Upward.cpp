#include "xml/XmlDocument.h"
#include "profile/KeyboardProfile.h"
