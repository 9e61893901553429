#pragma once

#include <string>

class KeyboardProfile;

// Profile files (*.pro): the collections, the lights and every assignment of a profile in one
// XML file. ProfileFileLoad reads one without changing a profile, for callers that decide what
// to take from a damaged file.

// Saves the profile. The file is replaced whole: false, with any old file left as it was, when
// it can't be written.
bool saveProfileFile(const KeyboardProfile& profile, const std::u16string& path);

// Replaces the profile's collections, lights and assignments with what the file holds. False,
// with the profile left as it was, when the file can't be read or holds no VornicTamsk root; a
// file with parse problems loads whatever elements were recognised.
bool loadProfileFile(KeyboardProfile& profile, const std::u16string& path);
