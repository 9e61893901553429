/*
 * Tests how documents and the free ReadTextFile and WriteTextFile functions move text between
 * files and UTF-16. Byte-order marks are recognised, kept as flags and written back; without a
 * mark, a declaration, a leading "<" or a UTF-8 test picks the encoding. Every load and save
 * leaves a report that the tests compare in full, including the system message and error number
 * when a file cannot be used. Both directions work piece by piece, so long texts and files are
 * checked against converting everything at once. Each test writes files into its own TempDir
 * through write(), passes them to the code under test through path() and reads results back with
 * read().
 */
#include "encoding/TextConverter.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/FifoTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8Reference.h"
#include "xml/TextFile.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own that is removed afterwards.
class TextFileTest : public ::testing::Test {
protected:
    // With an empty folder path, every name below would resolve against the working folder instead
    // of a folder of the test's own.
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

    // Gives the UTF-16 path the document API takes for a name in the test folder; the name is
    // taken as UTF-8 bytes, so tests can pass non-ASCII names as plain strings.
    std::u16string path(const std::string& name) const
    {
        const std::u8string utf8 =
            (folder_.path() / fs::path(reinterpret_cast<const char8_t*>(name.c_str()))).u8string();
        std::u16string out;
        for (std::size_t i = 0; i < utf8.size();) {  // the folder and names here are plain or BMP text
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += c;
                i += 1;
            } else if (c < 0xE0) {
                // Two-byte sequence: five bits from the lead byte, six from the next; C3 A9 gives
                // (0x03 << 6) | 0x29 = 0xE9.
                out += static_cast<char16_t>(((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
                i += 2;
            } else {
                // Three-byte sequence: four bits from the lead byte, six from each of the next
                // two; E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D.
                out += static_cast<char16_t>(((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F));
                i += 3;
            }
        }
        return out;
    }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        // Writes the bytes unchanged in binary mode, replacing any earlier file of that name, and
        // returns the name so the call can be nested in a path expression, as the resize cases do.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return name;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream file(folder_ / name, std::ios::binary);
        // Reads every byte, zero bytes and line ends included, so saved output can be compared
        // byte for byte.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    TempDir folder_;
};

// The bytes of a literal, zero bytes included.
template <std::size_t N>
std::string raw(const char (&bytes)[N])
{
    // N counts the literal's terminating zero, so N - 1 keeps every byte including inner zeros:
    // raw("\x82\xA0\0\x83") has N = 5 and gives 4 bytes.
    return std::string(bytes, N - 1);
}

std::u16string number(std::size_t n)
{
    // Widens each ASCII digit to a char16_t to build expected report attributes; 53 gives u"53".
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Each mark is read, recorded as a flag and dropped from the text, and saving writes the same mark
// and bytes back. The read length counts units after the mark: 11 bytes for UTF-8, and 10
// sixteen-bit units for the 20 bytes of UTF-16. Only the big-endian case reports an endian swap,
// and only UTF-8 needs a conversion.
TEST_F(TextFileTest, RecognisesByteOrderMarksAndWritesThemAgain)
{
    struct Case {
        std::string bytes;
        XmlDocumentFlags flag;
        std::u16string_view report;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF<r a='\xC3\xA9'/>", XmlDocumentFlag::kUtf8Bom,
         u"<bom/><read encoding=\"UTF-8\" length=\"11\"/><converted_to encoding=\"UTF-16\" length=\"10\"/>"},
        {std::string("\xFF\xFE<\0r\0 \0a\0=\0'\0\xE9\0'\0/\0>\0", 22), XmlDocumentFlag::kUtf16Bom,
         u"<bom/><read encoding=\"UTF-16LE\" length=\"10\"/>"},
        {std::string("\xFE\xFF\0<\0r\0 \0a\0=\0'\0\xE9\0'\0/\0>", 22), XmlDocumentFlag::kUtf16BigEndianBom,
         u"<bom/><read encoding=\"UTF-16BE\" length=\"10\"/><endian_swap/>"},
    };
    for (const Case& c : cases) {
        write("in.xml", c.bytes);
        XmlDocument d;
        EXPECT_TRUE(d.LoadFromFile(path("in.xml"))) << c.flag.bits();
        EXPECT_EQ(d.GetReport(), c.report) << c.flag.bits();
        EXPECT_EQ(d.Flags(), c.flag);
        EXPECT_EQ(d.GetText(), u"<r a='\u00e9'/>");
        ASSERT_TRUE(d.FindElement(u"r"));
        EXPECT_EQ(d.GetAttribute(u"a"), u"\u00e9");

        EXPECT_TRUE(d.SaveToFile(path("out.xml"))) << c.flag.bits();
        EXPECT_EQ(read("out.xml"), c.bytes) << c.flag.bits();
        // The save's report also opens with <bom/> for a document carrying a mark flag.
        EXPECT_EQ(d.GetReport().substr(0, 6), u"<bom/>") << c.flag.bits();
    }
}

// Without a mark, a leading "<" is taken as UTF-8 directly. Other starts go through a UTF-8 test,
// reported as <utf8_detection/> when it passes; a failed test leaves the encoding empty for the
// system code page, and a declared encoding is used as named. Zero bytes are dropped and counted
// before conversion, so the converted length 9 is the 12 bytes less 3.
TEST_F(TextFileTest, FindsTheEncodingWithoutAMark)
{
    struct Case {
        std::string bytes;
        std::u16string_view text;
        std::u16string_view report;
    };
    const Case cases[] = {
        // A file starting with "<" is UTF-8 without testing it.
        {"<r>caf\xC3\xA9</r>", u"<r>caf\u00e9</r>",
         u"<read encoding=\"UTF-8\" length=\"12\"/><converted_to encoding=\"UTF-16\" length=\"11\"/>"},
        // Anything else is tested: plain ASCII passes...
        {" <r/>", u" <r/>",
         u"<read encoding=\"UTF-8\" length=\"5\"/><utf8_detection/><converted_to encoding=\"UTF-16\" length=\"5\"/>"},
        // ...0xE9 before a letter fails, and the system's code page reads it.
        {" <r a='caf\xE9s'/>", u" <r a='caf\u00e9s'/>",
         u"<read encoding=\"\" length=\"15\"/><converted_to encoding=\"UTF-16\" length=\"15\"/>"},
        // A declaration names the encoding.
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r a='\xE9'/>",
         u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r a='\u00e9'/>",
         u"<read encoding=\"iso-8859-1\" length=\"53\"/><converted_to encoding=\"UTF-16\" length=\"53\"/>"},
        // Zero bytes never reach the text.
        {std::string("<r>\0a\0b\0</r>", 12), u"<r>ab</r>",
         u"<read encoding=\"UTF-8\" length=\"12\"/><nulls_removed count=\"3\"/>"
         u"<converted_to encoding=\"UTF-16\" length=\"9\"/>"},
    };
    for (const Case& c : cases) {
        write("in.xml", c.bytes);
        XmlDocument d;
        d.SetFlags(XmlDocumentFlag::kUtf16BigEndianBom);  // a mark flag left over must not decide the read
        EXPECT_TRUE(d.LoadFromFile(path("in.xml"))) << c.bytes;
        EXPECT_EQ(d.GetText(), c.text) << c.bytes;
        EXPECT_EQ(d.GetReport(), c.report) << c.bytes;
        // The load clears every flag, the preset one included, since none of these files has a
        // mark.
        EXPECT_EQ(d.Flags(), XmlDocumentFlags()) << c.bytes;
    }
}

// Loading an empty file fails yet still replaces the old text with nothing: the report records a
// read of zero length with no encoding, and nothing remains to find or check.
TEST_F(TextFileTest, EmptyFileGivesAnEmptyDocument)
{
    write("empty.xml", "");
    XmlDocument d(u"<old/>");
    EXPECT_FALSE(d.LoadFromFile(path("empty.xml")));
    EXPECT_EQ(d.GetText(), u"");
    EXPECT_EQ(d.GetReport(), u"<read encoding=\"\" length=\"0\"/>");
    EXPECT_FALSE(d.FindElement(u""));
    EXPECT_FALSE(d.CheckWellFormed());
}

// Each unusable path makes the load fail with a report carrying the system's message and error
// number, and the document ends empty instead of keeping the old text. A missing file, a folder or
// a name with an embedded zero fails in the system. The two large files are refused by size: one
// past the document's offsets, and one just past TextFile::kMaxReadBytes.
TEST_F(TextFileTest, ReportsWhatTheSystemSaysWhenAFileCantBeUsed)
{
    fs::create_directory(folder_ / "folder");
    const std::u16string folder = path("folder");
    std::error_code error;
    fs::resize_file(folder_ / write("huge.xml", "<"), 5'000'000'000, error);  // sparse: costs no disk space
    struct Case {
        std::u16string path;
        int number;
        std::u16string_view message;
    };
    // One byte over the read limit, the smallest size that must be refused.
    fs::resize_file(folder_ / write("large.xml", "<"), TextFile::kMaxReadBytes + 1, error);
    const Case cases[] = {
        {path("missing.xml"), 2, u"No such file or directory"},
        {folder, 21, u"Is a directory"},
        {std::u16string(u"bad\0name", 8), 22, u"Invalid argument"},  // would open "bad" instead
        {path("huge.xml"), 27, u"File too large"},                   // beyond what a document's offsets hold
        {path("large.xml"), 27, u"File too large"},                  // beyond what is worth reading
    };
    for (const Case& c : cases) {
        if (c.number == 27 && error) continue;  // a file system without sparse files
        XmlDocument d(u"<old><child/></old>");
        EXPECT_FALSE(d.LoadFromFile(c.path)) << c.number;
        EXPECT_EQ(d.GetReport(),
                  u"<file_error msg=\"" + std::u16string(c.message) + u"\" n=\"" + number(c.number) + u"\"/>");
        EXPECT_EQ(d.GetText(), u"");
        EXPECT_EQ(d.Index().nextFree(), 1);  // the old elements are gone with their text
        EXPECT_FALSE(d.FindElement(u"old"));
    }
}

// Pipes, a link to a pipe and devices are refused before reading, with a message but no error
// number. Both the document load and the free function refuse them, and the free function also
// empties its output text.
TEST_F(TextFileTest, OnlyRegularFilesAreReadAndAPipeIsNeverWaitedOn)
{
    // A pipe without a writer would keep open() waiting; a device such as /dev/zero never ends.
    ASSERT_TRUE(FifoTestSupport::makeFifo(folder_ / "pipe.xml"));
    ASSERT_EQ(::symlink("pipe.xml", (folder_ / "link-to-pipe.xml").c_str()), 0);
    const std::u16string paths[] = {path("pipe.xml"), path("link-to-pipe.xml"), u"/dev/zero", u"/dev/null"};
    for (const std::u16string& file : paths) {
        XmlDocument d(u"<old/>");
        std::u16string text = u"junk";
        const auto loaded = FifoTestSupport::answeredWithoutWaiting(
            folder_ / "pipe.xml", [&] { return std::pair(d.LoadFromFile(file), ReadTextFile(file, text)); });
        EXPECT_EQ(loaded, std::pair(false, false));
        EXPECT_EQ(d.GetReport(), u"<file_error msg=\"Not a regular file\"/>") << "no system error number";
        EXPECT_EQ(d.GetText(), u"");
        EXPECT_EQ(text, u"");
    }
}

// Running out of memory during a load is reported with the system message and number 12 and leaves
// the document empty; the second load, with no limit, shows the failure does not persist.
TEST_F(TextFileTest, AFileLargerThanTheMemoryLeftIsAFailedLoad)
{
    write("big.xml", "<r>" + std::string(2'000'000, 'x') + "</r>");
    XmlDocument d(u"<old/>");
    {
        // The limit holds only within this block, well below the 2,000,007 bytes of the file.
        const FailingAllocations::Limit memoryLeft(512 * 1024);
        EXPECT_FALSE(d.LoadFromFile(path("big.xml")));
    }
    EXPECT_EQ(d.GetReport(), u"<file_error msg=\"Cannot allocate memory\" n=\"12\"/>");
    EXPECT_EQ(d.GetText(), u"");
    EXPECT_EQ(d.Index().nextFree(), 1);
    EXPECT_TRUE(d.LoadFromFile(path("big.xml"))) << "with the memory back, the same document loads";
    EXPECT_TRUE(d.FindElement(u"r"));
}

// A save whose folder is missing fails with the system's report and creates none of the missing
// folders.
TEST_F(TextFileTest, WritingFailsIntoAMissingFolder)
{
    XmlDocument d(u"<r/>");
    EXPECT_FALSE(d.SaveToFile(path("no/such/folder/out.xml")));
    EXPECT_EQ(d.GetReport(), u"<file_error msg=\"No such file or directory\" n=\"2\"/>");
    EXPECT_FALSE(fs::exists(folder_ / "no"));
}

// A document declaring iso-8859-1 is saved in it. A character outside that encoding is reported as
// <conversion_loss/> between the UTF-16 length and the written byte count. The save still succeeds
// and writes on to the end of the text.
TEST_F(TextFileTest, SavesInTheDeclaredEncodingAndReportsLoss)
{
    const std::u16string declaration = u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";
    const std::string declarationBytes = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";
    struct Case {
        std::u16string text;
        std::string start;  // the bytes up to the last character Latin-1 holds
        bool loss;
    };
    const Case cases[] = {
        {declaration + u"<r a=\"\u00e9\"/>", declarationBytes + "<r a=\"\xE9\"/>", false},
        {declaration + u"<r a=\"\u00e9\u4E2D\"/>", declarationBytes + "<r a=\"\xE9", true},
    };
    for (const Case& c : cases) {
        XmlDocument d(c.text);
        ASSERT_TRUE(d.SaveToFile(path("out.xml")));
        const std::string bytes = read("out.xml");
        // Only the start and the closing "\"/>" are compared, since what the lost character
        // becomes is left to the converter.
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        EXPECT_EQ(bytes.substr(bytes.size() - 3), "\"/>");
        // The converted_from length counts UTF-16 units of the text, the write length bytes of the
        // file.
        EXPECT_EQ(d.GetReport(), u"<converted_from encoding=\"UTF-16\" length=\"" + number(c.text.size()) + u"\"/>" +
                                     (c.loss ? u"<conversion_loss/>" : u"") +
                                     u"<write encoding=\"iso-8859-1\" length=\"" + number(bytes.size()) + u"\"/>");
    }
}

// A UTF-8 declaration makes the save write UTF-8 with no byte-order mark, even to a file with a
// non-ASCII name, and loading that file gives the same text back. The attribute value holds markup
// characters, quotes, CJK and a character outside the BMP, and it survives escaping on save and
// unescaping on read.
TEST_F(TextFileTest, ProfileStyleFileRoundTripsThroughUtf8)
{
    XmlDocument d(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    // AddElement, EnterElement and AddElement build the root with one child, so SetAttribute
    // applies to x, the current element.
    ASSERT_TRUE(d.AddElement(u"VornicTamsk") && d.EnterElement() && d.AddElement(u"x"));
    ASSERT_TRUE(d.SetAttribute(u"t1", u"<50 ms> \u4E2D\u6587 \U0001F600 & \"q\""));
    const std::u16string text = d.GetText();
    const std::u16string file = path("\u914D\u7F6E.pro");  // a Chinese file name

    ASSERT_TRUE(d.SaveToFile(file));
    // The file is found again by the UTF-8 bytes of the same name.
    const std::string bytes = read("\xE9\x85\x8D\xE7\xBD\xAE.pro");
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");  // no byte-order mark
    EXPECT_EQ(d.GetReport(), u"<converted_from encoding=\"UTF-16\" length=\"" + number(text.size()) +
                                 u"\"/><write encoding=\"UTF-8\" length=\"" + number(bytes.size()) + u"\"/>");

    XmlDocument loaded;
    EXPECT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(loaded.GetText(), text);
    // The load reports the file's byte count and the saved text's UTF-16 length, with no
    // utf8_detection because the text starts with "<".
    EXPECT_EQ(loaded.GetReport(), u"<read encoding=\"UTF-8\" length=\"" + number(bytes.size()) +
                                      u"\"/><converted_to encoding=\"UTF-16\" length=\"" + number(text.size()) +
                                      u"\"/>");
    ASSERT_TRUE(loaded.FindElement(u"VornicTamsk") && loaded.EnterElement() && loaded.FindElement(u"x"));
    EXPECT_EQ(loaded.GetAttribute(u"t1"), u"<50 ms> \u4E2D\u6587 \U0001F600 & \"q\"");
}

// Long texts are converted piece by piece; wherever a piece ends, no character is split and
// none is lost: pairs at every alignment, lone surrogates and three-byte characters.
TEST_F(TextFileTest, LongTextsWriteEveryCharacterWhole)
{
    // Each run is repeated until the text reaches 200,000 units; runs of two, three and five units
    // put pieces' ends both inside pairs and between them. The bytes must match utf8Reference for
    // the whole text.
    const std::u16string runs[] = {
        u"\U0001F600",
        u"a\U0001F600",
        std::u16string{u'\u4E2D', 0xD800},
        std::u16string{0xDC00, u'x', 0xD83D, 0xDE00, 0xD83D},
    };
    for (const std::u16string& run : runs) {
        std::u16string text = u"<r>";
        while (text.size() < 200'000) text += run;
        text += u"</r>";
        XmlDocument d(text);
        ASSERT_TRUE(d.SaveToFile(path("long.xml")));
        const std::string bytes = read("long.xml");
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing texts of this size;
        // only the byte count is shown.
        EXPECT_TRUE(bytes == utf8Reference(text)) << bytes.size() << " bytes";
        EXPECT_EQ(d.GetReport(), u"<converted_from encoding=\"UTF-16\" length=\"" + number(text.size()) +
                                     u"\"/><write encoding=\"UTF-8\" length=\"" + number(bytes.size()) + u"\"/>");
    }
}

// Long UTF-8 files are read piece by piece; wherever a piece ends, the text must be what
// converting the whole file at once gives: characters of every length, zero bytes, broken and
// cut-short sequences, at every alignment.
TEST_F(TextFileTest, LongFilesReadAsTheyWouldWhole)
{
    // Each run is repeated past 600,000 bytes after a UTF-8 declaration, so the file spans many
    // pieces.
    const std::string runs[] = {
        "\xE4\xB8\xAD",                                    // three bytes
        "a\xF0\x9F\x98\x80",                               // four bytes after one
        std::string("\xC3\xA9\0", 3),                      // a zero byte after two
        "\xE0\x80|\xF0\x90\x80.\x80\xC3",                  // overlong start, cut short, stray, lone lead
        std::string("\xF0\0\x9F\x98\x80\xED\xA0\x80", 8),  // a zero inside, an encoded surrogate
    };
    for (const std::string& run : runs) {
        std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>";
        while (bytes.size() < 600'000) bytes += run;
        bytes += "</r>";
        std::string clean = bytes;
        std::erase(clean, '\0');
        // The expected text comes from one TextConverter over the whole file with zero bytes
        // removed: the first convert, with no buffer, returns the length needed, and the second
        // fills the string.
        TextConverter whole(u"UTF-8", clean.data(), clean.size());
        std::u16string expected(whole.convert(nullptr, 0, u"UTF-16"), u'\0');
        whole.convert(expected.data(), expected.size(), u"UTF-16");

        write("long.xml", bytes);
        XmlDocument d;
        EXPECT_TRUE(d.LoadFromFile(path("long.xml")));
        EXPECT_TRUE(d.GetText() == expected) << run;
        // Every removed zero byte is counted in <nulls_removed/>, which is absent when there are
        // none.
        const std::size_t zeros = bytes.size() - clean.size();
        EXPECT_EQ(d.GetReport(), u"<read encoding=\"UTF-8\" length=\"" + number(bytes.size()) + u"\"/>" +
                                     (zeros ? u"<nulls_removed count=\"" + number(zeros) + u"\"/>" : u"") +
                                     u"<converted_to encoding=\"UTF-16\" length=\"" + number(expected.size()) + u"\"/>")
            << run;
    }
}

// Files in other encodings are read piece by piece as well: the text and the report must be
// what converting the whole file at once gives, in a stateful encoding, with characters and
// units cut at the ends of pieces, with zero bytes, and when the encoding is guessed.
TEST_F(TextFileTest, LongFilesInOtherEncodingsReadAsTheyWouldWhole)
{
    // Each case repeats a run holding something a piece end can cut: a lead byte, a zero byte, an
    // escape sequence of a stateful encoding, or part of a UTF-16 or UTF-32 unit. ReadTextFile
    // must then give what one conversion of the whole file gives.
    struct Case {
        const char* name;
        std::string head;          // the declaration, if any
        std::string run;           // repeated past several pieces
        std::u16string converter;  // what converts the whole file; empty: the system default
        // Bytes per unit of the encoding; the whole-file converter takes its length in units, so 8
        // bytes of UTF-32 are 2 units.
        std::size_t unitBytes;
        // True when the undeclared file passes the UTF-8 test, which the report marks with
        // <utf8_detection/>.
        bool guessedUtf8;
    };
    const auto declared = [](const char* encoding) {
        return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?><r>";
    };
    const Case cases[] = {
        {"GBK", declared("GBK"),
         raw("\xD6\xD0"
             "a\x81"),
         u"GBK", 1, false},  // a lead byte in every run
        {"Shift_JIS", declared("Shift_JIS"), raw("\x82\xA0\0\x83"), u"Shift_JIS", 1, false},
        {"ISO-2022-JP", declared("ISO-2022-JP"), raw("\x1B$B0!\x1B(Bx"), u"ISO-2022-JP", 1, false},
        {"UTF-16 without mark", declared("UTF-16"), raw("a\x00\x3D\xD8\x00"), u"UTF-16", 2, false},
        {"UTF-32", declared("UTF-32"), raw("\x00\xF6\x01\x00\x41"), u"UTF-32", 4, false},
        {"windows-1252", declared("windows-1252"), raw("\x80\xE9"), u"windows-1252", 1, false},
        {"undeclared UTF-8", " <r>", raw("\xE4\xB8\xADz"), u"UTF-8", 1, true},
        {"undeclared, not UTF-8", " <r>", raw("\xE9t\xE9"), u"", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.head;
        while (bytes.size() < 300'007) bytes += c.run;
        std::string clean = bytes;
        std::erase(clean, '\0');
        // Integer division drops any trailing bytes that do not make a full unit from the
        // whole-file conversion.
        TextConverter whole(c.converter, clean.data(), clean.size() / c.unitBytes);
        std::u16string expected(whole.convert(nullptr, 0, u"UTF-16"), u'\0');
        // The resize keeps only the units the second call wrote.
        expected.resize(whole.convert(expected.data(), expected.size(), u"UTF-16"));

        write("long.xml", bytes);
        std::u16string text;
        XmlReport report;
        ASSERT_TRUE(ReadTextFile(path("long.xml"), text, &report));
        EXPECT_TRUE(text == expected) << text.size() << " against " << expected.size();
        const std::size_t zeros = bytes.size() - clean.size();
        // The report names UTF-8 when it was guessed, nothing for a file without a declaration,
        // and otherwise the declared name.
        const std::u16string encoding =
            c.guessedUtf8 ? u"UTF-8" : std::u16string(c.head.empty() || c.head[0] == ' ' ? u"" : c.converter);
        EXPECT_EQ(report.text(), u"<read encoding=\"" + encoding + u"\" length=\"" + number(bytes.size()) + u"\"/>" +
                                     (zeros ? u"<nulls_removed count=\"" + number(zeros) + u"\"/>" : u"") +
                                     (c.guessedUtf8 ? u"<utf8_detection/>" : u"") +
                                     u"<converted_to encoding=\"UTF-16\" length=\"" + number(expected.size()) +
                                     u"\"/>");
    }
}

// ReadTextFile and WriteTextFile work with the report and flags pointers left out, and a failed
// read still replaces the output with an empty string.
TEST_F(TextFileTest, FreeFunctionsWorkWithoutReportOrFlags)
{
    EXPECT_TRUE(WriteTextFile(path("plain.txt"), u"<a/>"));
    std::u16string text = u"junk";
    EXPECT_TRUE(ReadTextFile(path("plain.txt"), text));
    EXPECT_EQ(text, u"<a/>");
    EXPECT_FALSE(ReadTextFile(path("missing.txt"), text));
    EXPECT_EQ(text, u"");

    // An empty text writes nothing, and says so.
    XmlReport report;
    XmlDocumentFlags flags;
    // An empty text is a successful write of no bytes, with no encoding named in the report.
    EXPECT_TRUE(WriteTextFile(path("empty.txt"), u"", &report, &flags));
    EXPECT_EQ(report.text(), u"<write encoding=\"\" length=\"0\"/>");
    EXPECT_EQ(read("empty.txt"), "");
}

}  // namespace
