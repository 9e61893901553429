#include "profile/KeyboardProfile.h"
#include "xml/XmlDocument.h"
