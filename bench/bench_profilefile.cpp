// Saving and loading profile files against pugixml on the same files: a freshly reset
// profile, a typical one and the largest the editors can make. At the end the run prints the
// ratios that matter: our load against pugixml loading the same file into the same model, our
// save against pugixml building and saving the same content, the peak memory of a load against
// the file's size (also on hand-made files of unusual shapes), and older figures kept for
// comparison.
#include "encoding/FilePath.h"
#include "encoding/Utf8Codec.h"
#include "profile/KeyboardProfile.h"
#include "profilefile/ProfileContent.h"
#include "profilefile/ProfileDocumentWriter.h"
#include "profilefile/ProfileFile.h"
#include "xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Shape {
    const char* name;
    int entriesPerCollection;
    int keysWithMacro;  // of the 174 entries
    int macroLines;
};

// Fresh: as after a reset (~37 KB). Typical: 20 keys with 40-line macros and a few collection
// entries (~200 KB). Largest: every entry and 20 entries of each collection hold a 799-line
// macro with recorded delays (~27 MB).
const Shape kShapes[] = {{"fresh", 0, 0, 0}, {"typical", 3, 20, 40}, {"largest", 20, 174, 799}};

std::u16string macroLine(int i)
{
    static const char16_t* const keys[] = {u"A", u"Left CONTROL", u"SPACEBAR", u"F12", u"Right SHIFT"};
    if (i % 2 == 1) return std::u16string{u'<', static_cast<char16_t>(u'1' + i % 9), u'0', u' ', u'm', u's', u'>'};
    return std::u16string(keys[(i / 2) % 5]) + ((i / 2) % 2 == 0 ? u" Down" : u" UP");
}

ActionList macro(int lines)
{
    ActionList list;
    list.SizeOfView = 9;
    list.Cycles = 3;
    for (int i = 0; i < lines; ++i) list.setOrAppend(ActionList::kAppendRow, macroLine(i));
    return list;
}

std::unique_ptr<KeyboardProfile> profileOf(const Shape& shape)
{
    auto profile = std::make_unique<KeyboardProfile>();
    profile->initCatalogue();
    profile->resetProfile();
    const ActionList actions = macro(shape.macroLines);
    for (ActionList* collection :
         {&profile->predefinedCombo, &profile->predefinedMacro, &profile->predefinedEmulation}) {
        for (int e = 0; e < shape.entriesPerCollection; ++e) {
            std::u16string name = u"New Macro ";
            name += static_cast<char16_t>(u'A' + e);
            collection->setOrAppend(ActionList::kAppendRow, name);
            collection->storeChild(collection->CursorPos, actions);
        }
    }
    for (int entry = 0; entry < shape.keysWithMacro; ++entry) {
        KeyAssignment& assignment = profile->assignments[static_cast<std::size_t>(2 + entry)];  // from key 1, layer 0
        assignment.kind = Kind::Macro;
        assignment.actions = actions;
    }
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key)
        profile->keyLights[static_cast<std::size_t>(key)] = {key * 2, 255 - key, key % 7 * 30};
    return profile;
}

// A folder for the run's files (some 80 MB with the largest shape), removed at exit. The
// folder object owns the removal: a handler registered with atexit while the path was still
// being built ran after the path was destroyed and left the folder behind.
struct RunFolder {
    std::filesystem::path path;
    RunFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-profilefile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~RunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& folder()
{
    static const RunFolder run;
    return run.path;
}

struct Sample {
    std::unique_ptr<KeyboardProfile> profile;
    std::filesystem::path file;
    std::int64_t elements = 0;
    std::int64_t bytes = 0;
};

std::int64_t countElements(const std::u16string& text)
{
    std::int64_t count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        count += text[i] == u'<' && text[i + 1] != u'/' && text[i + 1] != u'?';
    return count;
}

// Each shape's profile and its file, made once.
Sample& sample(std::int64_t shape)
{
    static std::map<std::int64_t, Sample> samples;
    auto found = samples.find(shape);
    if (found != samples.end()) return found->second;
    Sample s;
    s.profile = profileOf(kShapes[shape]);
    s.file = folder() / kShapes[shape].name;
    s.file += ".pro";
    if (!saveProfileFile(*s.profile, *FilePath::fromNative(s.file.string()))) std::abort();
    XmlDocument document;
    ProfileDocumentWriter::write(*s.profile, document);
    s.elements = countElements(document.GetText());
    s.bytes = static_cast<std::int64_t>(std::filesystem::file_size(s.file));
    return samples.emplace(shape, std::move(s)).first->second;
}

void label(benchmark::State& state, const Sample& s)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s, %lld KiB, %lld elements", kShapes[state.range(0)].name,
                  static_cast<long long>(s.bytes / 1024), static_cast<long long>(s.elements));
    state.SetLabel(text);
    state.SetBytesProcessed(state.iterations() * s.bytes);
}

void BM_SaveProfileFile(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    const std::u16string path = *FilePath::fromNative((folder() / "saved.pro").string());
    for (auto _ : state) benchmark::DoNotOptimize(saveProfileFile(*s.profile, path));
    label(state, s);
}

void BM_LoadProfileFile(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    const std::u16string path = *FilePath::fromNative(s.file.string());
    auto profile = std::make_unique<KeyboardProfile>();
    for (auto _ : state) benchmark::DoNotOptimize(loadProfileFile(*profile, path));
    label(state, s);
}

// The engine steps of a load on their own: reading the file into a parsed document.
void BM_LoadFromFile(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    const std::u16string path = *FilePath::fromNative(s.file.string());
    for (auto _ : state) {
        XmlDocument document;
        benchmark::DoNotOptimize(document.LoadFromFile(path));
    }
    label(state, s);
}

// Building the document of a save with AddElement and SetAttribute; per element as a counter.
void BM_BuildDocument(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    for (auto _ : state) {
        XmlDocument document;
        ProfileDocumentWriter::write(*s.profile, document);
        benchmark::DoNotOptimize(document.GetText().data());
    }
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(s.elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    label(state, s);
}

std::size_t walk(const pugi::xml_node& node)
{
    std::size_t sum = 0;
    for (const pugi::xml_attribute attribute : node.attributes())
        sum += std::char_traits<char>::length(attribute.value()) + 1;
    for (const pugi::xml_node child : node.children()) sum += walk(child);
    return sum;
}

// The engine step of a save on its own: converting a built document and writing the file.
void BM_SaveToFile(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    XmlDocument document;
    ProfileDocumentWriter::write(*s.profile, document);
    const std::u16string path = *FilePath::fromNative((folder() / "engine.pro").string());
    for (auto _ : state) benchmark::DoNotOptimize(document.SaveToFile(path));
    label(state, s);
}

// pugixml reading the same file and visiting every attribute of every element.
void BM_PugixmlParseAndWalk(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(s.file.c_str())) state.SkipWithError("pugixml could not parse the file");
        benchmark::DoNotOptimize(walk(document));
    }
    label(state, s);
}

// pugixml loading the same file into the same model the program fills: the text of every line
// becomes UTF-16, the numbers ints, and the content replaces the profile's at the end.
void pugiList(const pugi::xml_node& parent, ActionList& list)
{
    list.clear();
    const pugi::xml_node node = parent.child("List");
    if (!node) return;
    list.SizeOfView = node.attribute("SizeOfView").as_int();
    list.ViewStartAt = node.attribute("ViewStartAt").as_int();
    list.CursorPos = node.attribute("CursorPos").as_int();
    list.Cycles = node.attribute("Cycles").as_int();
    list.IsAutoInterval = node.attribute("IsAutoInterval").as_int() != 0;
    list.Delay = node.attribute("Delay").as_int();
    list.PlayMode = node.attribute("PlayMode").as_int();
    for (const pugi::xml_node x : node.children("x")) {
        const int id = x.attribute("ID").as_int();
        if (id < 0 || id > 65535) continue;
        const auto index = static_cast<std::size_t>(id);
        if (index >= list.lines.size()) {
            list.lines.resize(index + 1);
            list.children.resize(index + 1);
        }
        list.lines[index] = Utf8Codec::toUtf16(x.attribute("t1").as_string());
        pugiList(x, list.children[index]);
    }
}

void pugiLoadInto(const pugi::xml_document& document, KeyboardProfile& profile)
{
    auto content = std::make_unique<ProfileContent>();
    const pugi::xml_node root = document.child("VornicTamsk");
    pugiList(root.child("PredefinedCombo"), content->predefinedCombo);
    pugiList(root.child("PredefinedMacro"), content->predefinedMacro);
    pugiList(root.child("PredefinedEmu"), content->predefinedEmulation);
    for (const pugi::xml_node area : root.child("BackgroundLightSettings").children("AREA")) {
        const int key = area.attribute("ID").as_int();
        if (key >= 1 && key <= KeyboardProfile::kKeyCount)
            content->keyLights[static_cast<std::size_t>(key)] = {
                area.attribute("Red").as_int(), area.attribute("Green").as_int(), area.attribute("Blue").as_int()};
    }
    for (const pugi::xml_node key : root.child("CurrentSettings").children("KEY")) {
        const int index = key.attribute("ID").as_int();
        const int layer = key.attribute("Level").as_int();
        if (index < 1 || index > KeyboardProfile::kKeyCount || (layer != 0 && layer != 1)) continue;
        KeyAssignment& entry = content->assignments[static_cast<std::size_t>(KeyboardProfile::entryOf(index, layer))];
        entry.kind = key.attribute("Mode").as_int();
        entry.code = key.attribute("HWCode").as_int();
        pugiList(key.child("ComboKey"), entry.actions);
    }
    content->moveInto(profile);
}

void BM_PugixmlLoadIntoModel(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    auto profile = std::make_unique<KeyboardProfile>();
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(s.file.c_str())) state.SkipWithError("pugixml could not parse the file");
        pugiLoadInto(document, *profile);
        benchmark::DoNotOptimize(profile->assignments.data());
    }
    label(state, s);
}

// pugixml building the same content (texts turned into UTF-8) and saving it one element a line.
void pugiAppendList(pugi::xml_node parent, const ActionList& list)
{
    pugi::xml_node node = parent.append_child("List");
    node.append_attribute("SizeOfView") = list.SizeOfView;
    node.append_attribute("ViewStartAt") = list.ViewStartAt;
    node.append_attribute("CursorPos") = list.CursorPos;
    node.append_attribute("Cycles") = list.Cycles;
    node.append_attribute("IsAutoInterval") = list.IsAutoInterval ? 1 : 0;
    node.append_attribute("Delay") = list.Delay;
    node.append_attribute("PlayMode") = list.PlayMode;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        pugi::xml_node x = node.append_child("x");
        x.append_attribute("ID") = static_cast<int>(i);
        x.append_attribute("t1") = Utf8Codec::toUtf8(list.lines[i]).c_str();
        pugiAppendList(x, list.children[i]);
    }
}

bool pugiSave(const KeyboardProfile& profile, const char* path)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("VornicTamsk");
    pugiAppendList(root.append_child("PredefinedCombo"), profile.predefinedCombo);
    pugiAppendList(root.append_child("PredefinedMacro"), profile.predefinedMacro);
    pugiAppendList(root.append_child("PredefinedEmu"), profile.predefinedEmulation);
    pugi::xml_node lights = root.append_child("BackgroundLightSettings");
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        const KeyLight& light = profile.keyLights[static_cast<std::size_t>(key)];
        pugi::xml_node area = lights.append_child("AREA");
        area.append_attribute("ID") = key;
        area.append_attribute("Red") = light.Red;
        area.append_attribute("Green") = light.Green;
        area.append_attribute("Blue") = light.Blue;
    }
    pugi::xml_node keys = root.append_child("CurrentSettings");
    for (int key = 1; key <= KeyboardProfile::kKeyCount; ++key) {
        for (int layer = 0; layer < 2; ++layer) {
            const KeyAssignment& entry = profile.assignment(key, layer);
            pugi::xml_node node = keys.append_child("KEY");
            node.append_attribute("ID") = key;
            node.append_attribute("Level") = layer;
            node.append_attribute("Mode") = entry.kind;
            node.append_attribute("HWCode") = entry.code;
            pugiAppendList(node.append_child("ComboKey"), entry.actions);
        }
    }
    return document.save_file(path, "", pugi::format_indent);
}

void BM_PugixmlBuildAndSave(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    const std::string path = (folder() / "pugixml.pro").string();
    for (auto _ : state) benchmark::DoNotOptimize(pugiSave(*s.profile, path.c_str()));
    label(state, s);
}

// The same with the file's data on the disk before it returns, as saveProfileFile has it before
// the file replaces the old one (so a crash never leaves a cut file): the like-for-like figure.
void BM_PugixmlBuildSaveAndSync(benchmark::State& state)
{
    Sample& s = sample(state.range(0));
    const std::string path = (folder() / "pugixml.pro").string();
    for (auto _ : state) {
        bool saved = pugiSave(*s.profile, path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY);
        saved = saved && fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0) ::close(fd);
        benchmark::DoNotOptimize(saved);
    }
    label(state, s);
}

// Peak memory of a load against the file's size, measured in a fresh process of its own (this
// program started again with kPeakArgument, the file and a small profile file): the growth of
// its resident memory during the load, at its highest. The small file is loaded first, so the
// code a load runs is already paged in, as in the program when it opens a file: those pages
// are the same for a file of any size, and in a fresh process they alone come to more than
// the file's size for a typical profile. Their share is shown apart, for the typical file.
constexpr const char* kPeakArgument = "--peak-memory-of-load";

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// Sets the high-water mark of resident memory back to what is resident now; false where the
// system can't.
bool resetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    return static_cast<bool>(clear);
}

// Prints the load's peak growth of resident memory in KiB, first in a fresh process, then with
// the code paged in.
int peakMemoryOfLoad(const char* file, const char* warmUpFile)
{
    const std::u16string path = *FilePath::fromNative(file);
    long before = statusKiB("VmHWM:");
    {
        auto profile = std::make_unique<KeyboardProfile>();
        loadProfileFile(*profile, *FilePath::fromNative(warmUpFile));
    }
    const long coldWarmUp = statusKiB("VmHWM:") - before;
    malloc_trim(0);  // what the small load freed is given back, not reused unseen
    if (!resetPeakResident()) return 1;
    auto profile = std::make_unique<KeyboardProfile>();
    before = statusKiB("VmRSS:");
    loadProfileFile(*profile, path);
    std::printf("%ld %ld\n", coldWarmUp, statusKiB("VmHWM:") - before);
    return 0;
}

struct PeakMemory {
    double perFileByte = -1;
    double coldWarmUpKiB = -1;  // the small file's load in a fresh process
};

PeakMemory peakPerFileByte(const std::filesystem::path& file)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' " + kPeakArgument + " '" + file.string() + "' '" + sample(0).file.string() + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return {};
    long cold = -1;
    long kib = -1;
    if (std::fscanf(child, "%ld %ld", &cold, &kib) != 2) kib = -1;
    ::pclose(child);
    return {kib * 1024.0 / static_cast<double>(std::filesystem::file_size(file)), static_cast<double>(cold)};
}

// Files of unusual shapes, some 8 MB each, where the index and the scratch data weigh most
// against the text.
struct OddShape {
    const char* name;
    std::string (*make)(std::size_t bytes);
};

std::string repeated(std::string_view head, std::string_view unit, std::string_view tail, std::size_t bytes)
{
    std::string text(head);
    while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
    return text += tail;
}

const OddShape kOddShapes[] = {
    {"empty elements", [](std::size_t n) { return repeated("<VornicTamsk>", "<a/>", "</VornicTamsk>", n); }},
    {"unended start tags", [](std::size_t n) { return repeated("<VornicTamsk>", "<a>", "</VornicTamsk>", n); }},
    {"deep nesting",
     [](std::size_t n) {
         std::string text = repeated("", "<a>", "", n / 2);
         const std::size_t depth = text.size() / 3;
         for (std::size_t i = 0; i < depth; ++i) text += "</a>";
         return text;
     }},
    {"lone end tags", [](std::size_t n) { return repeated("<VornicTamsk>", "</a>", "</VornicTamsk>", n); }},
    {"many attributes", [](std::size_t n) { return repeated("<VornicTamsk a=\"1\"", " b=\"1\"", "/>", n); }},
    {"empty lines",
     [](std::size_t n) {
         return repeated("<VornicTamsk><PredefinedCombo><List>", "<x ID=\"60000\"/>",
                         "</List></PredefinedCombo></VornicTamsk>", n);
     }},
    {"empty lists",
     [](std::size_t n) {
         return repeated("<VornicTamsk><PredefinedCombo><List><x ID=\"0\">", "<List/>",
                         "</x></List></PredefinedCombo></VornicTamsk>", n);
     }},
    {"far lines",  // each names the last line of a list of its own: 65536 lines for 128 bytes
     [](std::size_t n) {
         std::string text = "<VornicTamsk><PredefinedCombo><List>";
         const std::string padding(64, ' ');
         for (int id = 0; text.size() + 256 < n; id = (id + 1) % 65536)
             text += "<x ID=\"" + std::to_string(id) + "\">" + padding + "<List><x ID=\"65535\"/></List></x>";
         return text += "</List></PredefinedCombo></VornicTamsk>";
     }},
    {"doubling lists",  // 32769 lines and then one more: room for 65538
     [](std::size_t n) {
         std::string text = "<VornicTamsk><PredefinedCombo><List>";
         const std::string padding(40, ' ');
         for (int id = 0; text.size() + 256 < n; id = (id + 1) % 65536)
             text += "<x ID=\"" + std::to_string(id) + "\">" + padding +
                     "<List><x ID=\"32768\"/><x ID=\"32769\"/></List></x>";
         return text += "</List></PredefinedCombo></VornicTamsk>";
     }},
    {"long line texts",  // 40 characters each, beyond what a string holds inside itself
     [](std::size_t n) {
         std::string text = "<VornicTamsk><PredefinedCombo><List>";
         const std::string lineText(40, 'L');
         for (int list = 0; text.size() + 60'000 < n; list = (list + 1) % 65536) {
             text += "<x ID=\"" + std::to_string(list) + "\" t1=\"m\"><List>";
             for (int id = 0; id < 1000; ++id) text += "<x ID=\"" + std::to_string(id) + "\" t1=\"" + lineText + "\"/>";
             text += "</List></x>";
         }
         return text += "</List></PredefinedCombo></VornicTamsk>";
     }},
    {"a line each",
     [](std::size_t n) {
         std::string text = "<VornicTamsk><PredefinedCombo><List>";
         for (int id = 0; text.size() + 64 < n; id = (id + 1) % 65536)
             text += "<x ID=\"" + std::to_string(id) + "\" t1=\"A\"><List/></x>";
         return text += "</List></PredefinedCombo></VornicTamsk>";
     }},
};

void reportPeakMemory(std::FILE* out)
{
    std::fprintf(out, "\nPeak memory of a load / file size, the code paged in (goal <= 4 on any file):\n");
    double worst = 0;
    const auto show = [&](const std::string& name, const std::filesystem::path& file) {
        const double ratio = peakPerFileByte(file).perFileByte;
        worst = std::max(worst, ratio);
        std::fprintf(out, "  %-20s %8lld KiB: %.2f\n", name.c_str(),
                     static_cast<long long>(std::filesystem::file_size(file) / 1024), ratio);
    };
    for (std::int64_t shape = 1; shape < 3; ++shape) show(kShapes[shape].name, sample(shape).file);
    // The fixed cost: a fresh process's load of the fresh profile, less what the same load takes
    // with the code paged in, against the typical file's size.
    const PeakMemory fresh = peakPerFileByte(sample(0).file);
    const double freshKiB = fresh.perFileByte * static_cast<double>(sample(0).bytes) / 1024;
    std::fprintf(out,
                 "  (a first load in a fresh process pages in %.0f KiB of code besides: %.2f of the typical size)\n",
                 fresh.coldWarmUpKiB - freshKiB, (fresh.coldWarmUpKiB - freshKiB) * 1024 / sample(1).bytes);
    for (const OddShape& odd : kOddShapes) {
        const std::filesystem::path file = folder() / "odd.pro";
        std::ofstream(file, std::ios::binary) << odd.make(std::size_t{8} << 20);
        show(odd.name, file);
    }
    std::fprintf(out, "  peak memory of a load / file size, worst: %.2f (goal <= 4)\n", worst);
}

#define VT_SHAPES ->DenseRange(0, 2)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SaveProfileFile) VT_SHAPES;
BENCHMARK(BM_LoadProfileFile) VT_SHAPES;
BENCHMARK(BM_LoadFromFile) VT_SHAPES;
BENCHMARK(BM_BuildDocument) VT_SHAPES;
BENCHMARK(BM_SaveToFile) VT_SHAPES;
BENCHMARK(BM_PugixmlParseAndWalk) VT_SHAPES;
BENCHMARK(BM_PugixmlLoadIntoModel) VT_SHAPES;
BENCHMARK(BM_PugixmlBuildAndSave) VT_SHAPES;
BENCHMARK(BM_PugixmlBuildSaveAndSync)->Arg(2)->Unit(benchmark::kMillisecond);

// Shows the usual table, then the goals as ratios of this run's figures.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark; otherwise its one run.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
            const std::string name = run.run_name.str();
            seconds_[name] = run.GetAdjustedRealTime() / 1000.0;  // reported in ms
            cpuSeconds_[name] = run.GetAdjustedCPUTime() / 1000.0;
            if (const auto it = run.counters.find("per_element"); it != run.counters.end())
                perElement_[name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        std::fprintf(out, "\nGoals (same run):\n");
        for (const char* shape : {"1", "2"}) {
            const std::string ours = std::string("BM_LoadProfileFile/") + shape;
            const std::string theirs = std::string("BM_PugixmlLoadIntoModel/") + shape;
            if (has(ours) && has(theirs))
                std::fprintf(out,
                             "  loadProfileFile %s / pugixml load_file + filling the same model = %s (goal <= 0.8)\n",
                             kShapes[shape[0] - '0'].name, ratio(ours, theirs).c_str());
        }
        if (has("BM_SaveProfileFile/2") && has("BM_PugixmlBuildAndSave/2"))
            std::fprintf(out, "  saveProfileFile largest / pugixml build + save_file = %s (goal <= 0.6)\n",
                         ratio("BM_SaveProfileFile/2", "BM_PugixmlBuildAndSave/2").c_str());
        if (has("BM_SaveProfileFile/2") && has("BM_PugixmlBuildSaveAndSync/2"))
            std::fprintf(out,
                         "  saveProfileFile largest / pugixml build + save_file + fdatasync (the same durability) = "
                         "%s (goal <= 0.6)\n",
                         ratio("BM_SaveProfileFile/2", "BM_PugixmlBuildSaveAndSync/2").c_str());
        if (has("BM_LoadProfileFile/2") && has("BM_PugixmlParseAndWalk/2"))
            std::fprintf(out, "  load of the largest / pugixml parse-and-walk: %.2f (goal <= 2)\n",
                         seconds_["BM_LoadProfileFile/2"] / seconds_["BM_PugixmlParseAndWalk/2"]);
        if (has("BM_SaveProfileFile/2"))
            std::fprintf(out, "  save of the largest: %.3f s (goal < 0.25 s)\n", seconds_["BM_SaveProfileFile/2"]);
        if (perElement_.count("BM_BuildDocument/2") && perElement_.count("BM_BuildDocument/0"))
            std::fprintf(out, "  document building per element, largest / fresh: %.2f (goal <= 2)\n",
                         perElement_["BM_BuildDocument/2"] / perElement_["BM_BuildDocument/0"]);
        reportPeakMemory(out);
    }

private:
    bool has(const std::string& name) { return seconds_.count(name) != 0; }

    // Elapsed time against processor time of the same two runs: the machine is shared, and the
    // processor time shows the work done where waiting for other programs blurs the elapsed.
    std::string ratio(const std::string& ours, const std::string& theirs)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%.2f (processor time %.2f)", seconds_[ours] / seconds_[theirs],
                      cpuSeconds_[ours] / cpuSeconds_[theirs]);
        return text;
    }

    std::map<std::string, double> seconds_;
    std::map<std::string, double> cpuSeconds_;
    std::map<std::string, double> perElement_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kPeakArgument) == 0) return peakMemoryOfLoad(argv[2], argv[3]);
    // Large blocks always come fresh from the system, as in a program that loads one file.
    // Left to itself glibc raises its mmap threshold after the first large free, and the
    // timings of each benchmark then depend on which ones ran before it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
