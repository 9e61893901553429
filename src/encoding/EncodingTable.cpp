/*
 * Maps encoding names to code page numbers, and code page numbers to glibc iconv converter names.
 * A name is matched exactly, after its ASCII capitals are folded, by binary search over a copy of
 * kNames sorted at compile time. static_asserts stop the build when that copy holds a duplicate, a
 * capital letter or an over-long name, or when kIconvNames is not in strictly ascending code page
 * order. An unknown name gives kSystemDefault; a code page without a converter gives nullptr from
 * iconvNameOf, or the default's converter from iconvNameOrDefault. reportsLoss classifies code
 * pages from its own fixed list.
 */
#include "encoding/EncodingTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

namespace {

using NameEntry = EncodingTable::NameEntry;
using IconvEntry = EncodingTable::IconvEntry;

// Every encoding name we recognise, grouped by code page. "cp1256 " with its trailing space is
// a name that documents in the wild really carry.
constexpr std::array<NameEntry, 365> kNames{{
    {"cp154", 154},
    {"csptcp154", 154},
    {"cyrillic-asian", 154},
    {"pt154", 154},
    {"ptcp154", 154},
    {"codepage437", 437},
    {"cp437", 437},
    {"cspc8", 437},
    {"cspc8codepage437", 437},
    {"ibm437", 437},
    {"asmo-708", 708},
    {"dos-720", 720},
    {"cp737", 737},
    {"ibm737", 737},
    {"cp500", 775},
    {"cp775", 775},
    {"csibm500", 775},
    {"cspc775baltic", 775},
    {"ebcdic-cp-be", 775},
    {"ebcdic-cp-ch", 775},
    {"ibm775", 775},
    {"cp850", 850},
    {"cspc850multilingual", 850},
    {"ibm850", 850},
    {"cp852", 852},
    {"cspcp852", 852},
    {"ibm852", 852},
    {"cp853", 853},
    {"cp855", 855},
    {"csibm855", 855},
    {"ibm855", 855},
    {"cp857", 857},
    {"csibm857", 857},
    {"ibm857", 857},
    {"ccsid00858", 858},
    {"cp00858", 858},
    {"cp858", 858},
    {"ibm00858", 858},
    {"pc-multilingual-850+euro", 858},
    {"cp860", 860},
    {"csibm860", 860},
    {"ibm860", 860},
    {"cp-is", 861},
    {"cp861", 861},
    {"csibm861", 861},
    {"ibm861", 861},
    {"cp862", 862},
    {"cspc862latinhebrew", 862},
    {"dos-862", 862},
    {"ibm862", 862},
    {"cp863", 863},
    {"csibm863", 863},
    {"ibm863", 863},
    {"cp864", 864},
    {"csibm864", 864},
    {"ibm864", 864},
    {"cp865", 865},
    {"csibm865", 865},
    {"ibm865", 865},
    {"cp866", 866},
    {"csibm866", 866},
    {"ibm866", 866},
    {"cp-gr", 869},
    {"cp869", 869},
    {"csibm869", 869},
    {"ibm869", 869},
    {"cp874", 874},
    {"dos-874", 874},
    {"iso-8859-11", 874},
    {"tis-620", 874},
    {"windows-874", 874},
    {"cp932", 932},
    {"csshiftjis", 932},
    {"cswindows31j", 932},
    {"ms932", 932},
    {"ms_kanji", 932},
    {"shifft_jis", 932},
    {"shifft_jis-ms", 932},
    {"shift-jis", 932},
    {"shift_jis", 932},
    {"sjis", 932},
    {"sjis-ms", 932},
    {"sjis-open", 932},
    {"sjis-win", 932},
    {"windows-31j", 932},
    {"windows-932", 932},
    {"x-ms-cp932", 932},
    {"x-sjis", 932},
    {"chinese", 936},
    {"cn-gb", 936},
    {"cp936", 936},
    {"csgb2312", 936},
    {"csgb231280", 936},
    {"csiso58gb231280", 936},
    {"gb2312", 936},
    {"gb2312-80", 936},
    {"gb231280", 936},
    {"gb_2312-80", 936},
    {"gbk", 936},
    {"iso-ir-58", 936},
    {"ms936", 936},
    {"windows-936", 936},
    {"cp949", 949},
    {"csksc56011987", 949},
    {"iso-ir-149", 949},
    {"korean", 949},
    {"ks-c-5601", 949},
    {"ks-c5601", 949},
    {"ks_c_5601", 949},
    {"ks_c_5601-1987", 949},
    {"ks_c_5601-1989", 949},
    {"ks_c_5601_1987", 949},
    {"ksc5601", 949},
    {"ksc_5601", 949},
    {"uhc", 949},
    {"big5", 950},
    {"big5-hkscs", 950},
    {"cn-big5", 950},
    {"cp950", 950},
    {"csbig5", 950},
    {"x-x-big5", 950},
    {"cp1125", 1125},
    {"cp1133", 1133},
    {"ibm-cp1133", 1133},
    {"cp1200", 1200},
    {"ucs-2", 1200},
    {"ucs-2le", 1200},
    {"unicode", 1200},
    {"utf-16", 1200},
    {"utf-16le", 1200},
    {"utf16", 1200},
    {"utf16le", 1200},
    {"cp1201", 1201},
    {"ucs-2be", 1201},
    {"unicodefffe", 1201},
    {"utf-16be", 1201},
    {"utf16be", 1201},
    {"cp1250", 1250},
    {"ms-ee", 1250},
    {"windows-1250", 1250},
    {"x-cp1250", 1250},
    {"cp1251", 1251},
    {"ms-cyrl", 1251},
    {"windows-1251", 1251},
    {"x-cp1251", 1251},
    {"cp1252", 1252},
    {"ms-ansi", 1252},
    {"windows-1252", 1252},
    {"x-ansi", 1252},
    {"cp1253", 1253},
    {"ms-greek", 1253},
    {"windows-1253", 1253},
    {"cp1254", 1254},
    {"ms-turk", 1254},
    {"windows-1254", 1254},
    {"cp1255", 1255},
    {"ms-hebr", 1255},
    {"windows-1255", 1255},
    {"cp1256", 1256},
    {"cp1256 ", 1256},
    {"ms-arab", 1256},
    {"windows-1256", 1256},
    {"cp1257", 1257},
    {"winbaltrim", 1257},
    {"windows-1257", 1257},
    {"cp1258", 1258},
    {"windows-1258", 1258},
    {"cp1361", 1361},
    {"johab", 1361},
    {"csmacintosh", 10000},
    {"mac", 10000},
    {"macintosh", 10000},
    {"x-mac-japanese", 10001},
    {"x-mac-chinesetrad", 10002},
    {"x-mac-korean", 10003},
    {"x-mac-arabic", 10004},
    {"x-mac-hebrew", 10005},
    {"x-mac-greek", 10006},
    {"x-mac-cyrillic", 10007},
    {"x-mac-chinesesimp", 10008},
    {"x-mac-romanian", 10010},
    {"x-mac-ukrainian", 10017},
    {"x-mac-thai", 10021},
    {"x-mac-ce", 10029},
    {"x-mac-icelandic", 10079},
    {"x-mac-turkish", 10081},
    {"x-mac-croatian", 10082},
    {"cp12000", 12000},
    {"utf-32", 12000},
    {"utf-32le", 12000},
    {"utf32", 12000},
    {"utf32le", 12000},
    {"cp12001", 12001},
    {"utf-32be", 12001},
    {"utf32be", 12001},
    {"x-chinese-cns", 20000},
    {"x-chinese_cns", 20000},
    {"x-cp20001", 20001},
    {"x-chinese-eten", 20002},
    {"x_chinese-eten", 20002},
    {"x-cp20003", 20003},
    {"x-cp20004", 20004},
    {"x-cp20005", 20005},
    {"x-ia5", 20105},
    {"x-ia5-german", 20106},
    {"x-ia5-swedish", 20107},
    {"x-ia5-norwegian", 20108},
    {"ansi_x3.4-1968", 20127},
    {"ansi_x3.4-1986", 20127},
    {"ascii", 20127},
    {"cp367", 20127},
    {"csascii", 20127},
    {"ibm367", 20127},
    {"iso-ir-6", 20127},
    {"iso-ir-6us", 20127},
    {"iso646-us", 20127},
    {"iso_646.irv:1991", 20127},
    {"us", 20127},
    {"us-ascii", 20127},
    {"x-cp20261", 20261},
    {"x-cp20269", 20269},
    {"cskoi8r", 20866},
    {"koi", 20866},
    {"koi8", 20866},
    {"koi8-r", 20866},
    {"koi8r", 20866},
    {"cseucpkdfmtjapanese", 20932},
    {"euc-jp", 20932},
    {"extended_unix_code_packed_format_for_japanese", 20932},
    {"x-cp20936", 20936},
    {"x-cp20949", 20949},
    {"koi8-ru", 21866},
    {"koi8-u", 21866},
    {"cp819", 28591},
    {"csisolatin1", 28591},
    {"ibm819", 28591},
    {"iso-8859-1", 28591},
    {"iso-ir-100", 28591},
    {"iso8859-1", 28591},
    {"iso_8859-1", 28591},
    {"iso_8859-1:1987", 28591},
    {"l1", 28591},
    {"latin1", 28591},
    {"csisolatin2", 28592},
    {"iso-8859-2", 28592},
    {"iso-ir-101", 28592},
    {"iso8859-2", 28592},
    {"iso_8859-2", 28592},
    {"iso_8859-2:1987", 28592},
    {"l2", 28592},
    {"latin2", 28592},
    {"csisolatin3", 28593},
    {"iso-8859-3", 28593},
    {"iso-ir-109", 28593},
    {"iso8859-3", 28593},
    {"iso_8859-3", 28593},
    {"iso_8859-3:1988", 28593},
    {"l3", 28593},
    {"latin3", 28593},
    {"csisolatin4", 28594},
    {"iso-8859-4", 28594},
    {"iso-ir-110", 28594},
    {"iso8859-4", 28594},
    {"iso_8859-4", 28594},
    {"iso_8859-4:1988", 28594},
    {"l4", 28594},
    {"latin4", 28594},
    {"csisolatin5", 28595},
    {"csisolatincyrillic", 28595},
    {"cyrillic", 28595},
    {"iso-8859-5", 28595},
    {"iso-ir-144", 28595},
    {"iso8859-5", 28595},
    {"iso_8859-5", 28595},
    {"iso_8859-5:1988", 28595},
    {"arabic", 28596},
    {"csisolatinarabic", 28596},
    {"ecma-114", 28596},
    {"iso-8859-6", 28596},
    {"iso-ir-127", 28596},
    {"iso8859-6", 28596},
    {"iso_8859-6", 28596},
    {"iso_8859-6:1987", 28596},
    {"csisolatingreek", 28597},
    {"ecma-118", 28597},
    {"elot_928", 28597},
    {"greek", 28597},
    {"greek8", 28597},
    {"iso-8859-7", 28597},
    {"iso-ir-126", 28597},
    {"iso8859-7", 28597},
    {"iso_8859-7", 28597},
    {"iso_8859-7:1987", 28597},
    {"csisolatinhebrew", 28598},
    {"hebrew", 28598},
    {"iso-8859-8", 28598},
    {"iso-ir-138", 28598},
    {"iso8859-8", 28598},
    {"iso_8859-8", 28598},
    {"iso_8859-8:1988", 28598},
    {"visual", 28598},
    {"iso-8859-9", 28599},
    {"iso-ir-148", 28599},
    {"iso8859-9", 28599},
    {"iso_8859-9", 28599},
    {"iso_8859-9:1989", 28599},
    {"l5", 28599},
    {"latin5", 28599},
    {"iso-8859-13", 28603},
    {"iso8859-13", 28603},
    {"iso-8859-15", 28605},
    {"iso8859-15", 28605},
    {"iso_8859-15", 28605},
    {"l9", 28605},
    {"latin-9", 28605},
    {"latin9", 28605},
    {"x-europa", 29001},
    {"iso-8859-8-i", 38598},
    {"iso8859-8-i", 38598},
    {"logical", 38598},
    {"iso-2022-jp", 50220},
    {"_iso-2022-jp", 50221},
    {"cp50221", 50221},
    {"csiso2022jp", 50221},
    {"iso-2022-jp-ms", 50221},
    {"iso2022-jp-ms", 50221},
    {"ms50221", 50221},
    {"windows-50221", 50221},
    {"_iso-2022-jp$sio", 50222},
    {"csiso2022kr", 50225},
    {"iso-2022-kr", 50225},
    {"iso2022-kr", 50225},
    {"x-cp50227", 50227},
    {"cp51932", 51932},
    {"ms51932", 51932},
    {"windows-51932", 51932},
    {"x-euc", 51932},
    {"x-euc-jp", 51932},
    {"euc-cn", 51936},
    {"x-euc-cn", 51936},
    {"cseuckr", 51949},
    {"euc-kr", 51949},
    {"hz-gb-2312", 52936},
    {"gb18030", 54936},
    {"iso-4873:1986", 54936},
    {"x-iscii-de", 57002},
    {"x-iscii-be", 57003},
    {"x-iscii-ta", 57004},
    {"x-iscii-te", 57005},
    {"x-iscii-as", 57006},
    {"x-iscii-or", 57007},
    {"x-iscii-ka", 57008},
    {"x-iscii-ma", 57009},
    {"x-iscii-gu", 57010},
    {"x-iscii-pa", 57011},
    {"csunicode11utf7", 65000},
    {"unicode-1-1-utf-7", 65000},
    {"utf-7", 65000},
    {"x-unicode-2-0-utf-7", 65000},
    {"cp65001", 65001},
    {"unicode-1-1-utf-8", 65001},
    {"unicode-2-0-utf-8", 65001},
    {"utf-8", 65001},
    {"utf8", 65001},
    {"x-unicode-2-0-utf-8", 65001},
}};

// foldName rejects input of this length before copying, and the static_assert rejects stored names
// this long, so the buffer always fits and every stored name stays reachable. Example: a
// 99-character name is folded; a 100-character one gives kSystemDefault.
constexpr std::size_t kMaxNameLength = 100;  // names this long or longer are never found

// Takes the array by value and returns a sorted copy, leaving kNames in its grouped order for
// names(). std::sort is constexpr, so this runs during compilation.
constexpr auto sortedByName(std::array<NameEntry, kNames.size()> entries)
{
    // This ordering must match the comparison that lower_bound uses in codePageOf; on any other
    // order the binary search gives wrong answers.
    std::sort(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) { return a.name < b.name; });
    return entries;
}

// Looked up by binary search; sorted once, at compile time.
constexpr auto kSortedNames = sortedByName(kNames);

constexpr bool namesAreUniqueAndLowerCase()
{
    for (std::size_t i = 0; i < kSortedNames.size(); ++i) {
        // After sorting, equal names sit side by side, so comparing neighbours finds every
        // duplicate.
        if (i > 0 && kSortedNames[i - 1].name == kSortedNames[i].name) return false;
        // Lookups fold their input to lower case, so a stored capital could never match.
        for (char c : kSortedNames[i].name)
            if (c >= 'A' && c <= 'Z') return false;
        // Keeps each stored name shorter than foldName's limit, so every one can be looked up.
        if (kSortedNames[i].name.size() >= kMaxNameLength) return false;
    }
    return true;
}
// Adding "UTF-8" in capitals or a second "utf8", for example, stops the build.
static_assert(namesAreUniqueAndLowerCase());

// 1200 and 65005 are the in-memory forms, char16_t and char32_t in the machine's byte order.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
// Code page 1200, reached by names such as "utf-16", "utf-16le" and "unicode", converts in the
// machine's byte order, while 1201 is always big-endian. Example: on x86, 1200 gives UTF-16LE.
constexpr const char* kNativeUtf16 = kLittleEndian ? "UTF-16LE" : "UTF-16BE";
// Only code page 65005 uses this; 12000 and 12001 name fixed byte orders.
constexpr const char* kNativeUtf32 = kLittleEndian ? "UTF-32LE" : "UTF-32BE";

// The glibc converter behind each code page. Code pages that glibc has no converter for
// (several DOS, Mac, CNS and ISCII pages, HZ, Europa) are absent and fall back to the system
// default. Where glibc has both an IBM and a Microsoft table, the Microsoft one is chosen.
constexpr IconvEntry kIconvNames[] = {
    {0, "WINDOWS-1252"},     {154, "PT154"},
    {437, "CP437"},          {708, "ASMO-708"},
    {737, "CP737"},          {775, "CP775"},
    {850, "CP850"},          {852, "CP852"},
    {855, "CP855"},          {857, "CP857"},
    {858, "CP858"},          {860, "CP860"},
    {861, "CP861"},          {862, "CP862"},
    {863, "CP863"},          {864, "CP864"},
    {865, "CP865"},          {866, "CP866"},
    {869, "CP869"},          {874, "WINDOWS-874"},
    {932, "CP932"},          {936, "GBK"},
    {949, "CP949"},          {950, "BIG5"},
    {1125, "CP1125"},        {1133, "CP1133"},
    {1200, kNativeUtf16},    {1201, "UTF-16BE"},
    {1250, "WINDOWS-1250"},  {1251, "WINDOWS-1251"},
    {1252, "WINDOWS-1252"},  {1253, "WINDOWS-1253"},
    {1254, "WINDOWS-1254"},  {1255, "WINDOWS-1255"},
    {1256, "WINDOWS-1256"},  {1257, "WINDOWS-1257"},
    {1258, "WINDOWS-1258"},  {1361, "JOHAB"},
    {10000, "MACINTOSH"},    {10007, "MAC-CYRILLIC"},
    {10017, "MACUKRAINIAN"}, {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},       {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},     {20106, "ISO646-DE"},
    {20107, "ISO646-SE"},    {20108, "ISO646-NO"},
    {20127, "ASCII"},        {20261, "T.61-8BIT"},
    {20269, "ISO_6937"},     {20866, "KOI8-R"},
    {20932, "EUC-JP"},       {20936, "GB2312"},
    {20949, "EUC-KR"},       {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},   {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},   {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},   {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"},  {38598, "ISO-8859-8"},
    {50220, "ISO-2022-JP"},  {50221, "ISO-2022-JP"},
    {50222, "ISO-2022-JP"},  {50225, "ISO-2022-KR"},
    {50227, "ISO-2022-CN"},  {50229, "ISO-2022-CN-EXT"},
    {51932, "EUC-JP-MS"},    {51936, "EUC-CN"},
    {51949, "EUC-KR"},       {54936, "GB18030"},
    {65000, "UTF-7"},        {65001, "UTF-8"},
    {65005, kNativeUtf32},
};

constexpr bool iconvTableIsSorted()
{
    // Requiring strictly ascending order also rules out two entries for one code page.
    for (std::size_t i = 1; i < std::size(kIconvNames); ++i)
        if (kIconvNames[i - 1].codePage >= kIconvNames[i].codePage) return false;
    return true;
}
// An entry added out of order stops the build.
static_assert(iconvTableIsSorted());

// substr clamps, so a name shorter than six characters just fails the comparison.
bool startsWithUtf32(std::u16string_view name) { return name.substr(0, 6) == u"UTF-32"; }

// Folds ASCII capitals into a narrow buffer; false when the name can't be in the table.
bool foldName(std::u16string_view name, std::array<char, kMaxNameLength>& buffer)
{
    // Checked before the loop so that writing buffer[i] stays inside the array.
    if (name.size() >= kMaxNameLength) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char16_t c = name[i];
        // Only ASCII capitals are folded; every other character is kept as it is.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c == 0 || c > 0x7F) return false;  // every stored name is plain ASCII
        buffer[i] = static_cast<char>(c);
    }
    return true;
}

}  // namespace

int EncodingTable::codePageOf(std::u16string_view name)
{
    // The raw name is tested case-sensitively, before any folding. Example: u"UTF-32BE" returns
    // kUtf32 at once, while u"utf-32be" goes through the table and gives 12001.
    if (startsWithUtf32(name)) return kUtf32;
    std::array<char, kMaxNameLength> buffer{};
    // A name that is too long, holds a NUL or holds a character above 0x7F can match no stored
    // name, so the search is skipped.
    if (!foldName(name, buffer)) return kSystemDefault;
    // The view covers only the characters foldName wrote; the rest of the zero-filled buffer is
    // ignored. An empty name gives an empty view, which matches no entry.
    const std::string_view folded(buffer.data(), name.size());
    // lower_bound gives the first entry not less than the folded name, which may be a different,
    // larger name or the end. Example: "Windows-1252" folds to "windows-1252", finds its entry and
    // returns 1252.
    const auto it = std::lower_bound(kSortedNames.begin(), kSortedNames.end(), folded,
                                     [](const NameEntry& entry, std::string_view key) { return entry.name < key; });
    if (it == kSortedNames.end() || it->name != folded) return kSystemDefault;
    // Spaces are not folded or trimmed, so "cp1256 " matches only with its trailing space.
    return it->codePage;
}

const char* EncodingTable::iconvNameOf(int codePage)
{
    // The same binary search, by code page, relying on the order that iconvTableIsSorted enforces.
    const auto it = std::lower_bound(std::begin(kIconvNames), std::end(kIconvNames), codePage,
                                     [](const IconvEntry& entry, int key) { return entry.codePage < key; });
    // Code pages that kNames knows but kIconvNames lacks, such as 10001, give nullptr.
    if (it == std::end(kIconvNames) || it->codePage != codePage) return nullptr;
    return it->iconvName;
}

const char* EncodingTable::iconvNameOrDefault(int codePage)
{
    const char* name = iconvNameOf(codePage);
    // Falls back to kSystemDefault's converter; if that code page has no entry either, the result
    // is nullptr.
    return name ? name : iconvNameOf(kSystemDefault);
}

bool EncodingTable::reportsLoss(int codePage)
{
    // False for UTF-8, UTF-7, GB18030, HZ, the ISO-2022 pages and ISCII; true for every other
    // number, including code pages with no entry in either table.
    switch (codePage) {
    case kUtf8:
    case kUtf7:
    case 54936:  // GB18030
    case 52936:  // HZ
    case 50220:
    case 50221:
    case 50222:
    case 50225:  // ISO-2022
    // 50227 and 50229 map to the ISO-2022-CN converters in kIconvNames.
    case 50227:
    case 50229:
        return false;
    default:
        // 57002..57011 are the ten x-iscii-* code pages in kNames.
        return !(codePage >= 57002 && codePage <= 57011);  // ISCII
    }
}

// The names come in declaration order, grouped by code page, not in the sorted order used for
// lookups.
std::span<const NameEntry> EncodingTable::names() { return kNames; }

// Entries come in ascending code page order, as iconvTableIsSorted requires.
std::span<const IconvEntry> EncodingTable::iconvNames() { return kIconvNames; }
