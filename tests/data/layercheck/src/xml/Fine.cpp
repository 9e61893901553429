#include "encoding/TextConverter.h"
#include "xml/XmlDocument.h"
