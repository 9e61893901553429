#pragma once

#include <string>
#include <string_view>

// Text from files and file names as the tool prints it. Names and values may hold anything,
// and the tool's output and messages are read line by line, or by a person on a terminal. So
// every character that would end or split a line, steer the terminal, or turn the direction of
// the text around it is written as an escape, and each message or entry stays one line that
// reads as it is stored:
//   tab, line feed, carriage return      \t \n \r
//   other C0 controls and DEL            \xHH
//   C1 controls U+0080..U+009F           \uHHHH
//   line and paragraph separators        \u2028 \u2029
//   bidirectional controls               \u061C \u200E \u200F \u202A..\u202E \u2066..\u2069
//   a byte that is not UTF-8 (in names)  \xHH
//   a lone surrogate (in file texts)     \uHHHH
// A backslash stays as it is, so that key names and paths read naturally.
class EscapedText {
public:
    // Bytes as given on the command line or composed into a message: UTF-8 where valid.
    static std::string fromBytes(std::string_view bytes);
    // Text read from a file.
    static std::string fromUtf16(std::u16string_view text);

private:
    static bool needsEscape(char32_t c);
    static void appendEscape(std::string& out, char32_t c);
};
