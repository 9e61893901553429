#pragma once

class ActionList;
class XmlDocument;

// The file form of an ActionList: a List element that carries the list's view and play
// settings as attributes and holds one x element per line (its index and text), each holding
// the line's child list in the same form.
class ActionListXml {
public:
    // Writes the list at the document's position: after the current element, or as the last
    // child of the parent when the position stands before its first child. Always true.
    static bool writeToXml(const ActionList& list, XmlDocument& document);

    // Reads the next List element at the document's position into the list, within the limits
    // of ActionListReader. Always true; without a List element the list is left cleared.
    static bool readFromXml(ActionList& list, XmlDocument& document);
};
