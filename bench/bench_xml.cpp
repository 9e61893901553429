// The XML engine against pugixml on the same texts shaped like profile files: parsing,
// building with AddElement/SetAttribute, reading every attribute, and whole loads. At the end
// the run prints, per shape, parsing and reading every attribute against pugixml doing the same.
#include "bench/XmlBenchProfiles.h"
#include "tests/support/Utf8Reference.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <stdlib.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace XmlBenchProfiles;

// Holds one profile shape in three forms: the engine's UTF-16 text, a UTF-8 copy for pugixml, and
// a saved file. It also keeps the element and attribute counts that writeProfile returned.
struct Sample {
    std::u16string text;
    std::string utf8;
    Counts counts;
    std::string file;  // the sample saved by SaveToFile, as the profile writer saves it
};

// A folder of our own for the sample files, removed at exit.
struct SampleFolder {
    std::filesystem::path path;
    SampleFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's own writable
        // buffer. On failure the program stops rather than run without sample files.
        std::string pattern = (std::filesystem::temp_directory_path() / "vt-bench-xml-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    // remove_all deletes the folder together with every sample file written into it.
    ~SampleFolder() { std::filesystem::remove_all(path); }
};

const std::filesystem::path& sampleFolder()
{
    // The folder is created on the first call, and as a function-local static it is destroyed at
    // program exit, which removes the files.
    static const SampleFolder folder;
    return folder.path;
}

std::u16string widen(const std::string& path)
{
    // Each byte becomes one char16_t, which is correct only for ASCII paths.
    return std::u16string(path.begin(), path.end());  // the temporary folder's name is ASCII
}

const Sample& sample(std::int64_t shape)
{
    // Samples are cached per shape, so each is built and saved once. Because this runs outside the
    // timed loops, setup never enters a measurement.
    static std::map<std::int64_t, Sample> samples;
    auto it = samples.find(shape);
    if (it == samples.end()) {
        Sample s;
        XmlDocument d;
        // writeProfile fills d and returns how many elements and attributes it wrote. BM_Build
        // uses those counts for its per-element figures.
        s.counts = writeProfile(d, kShapes[shape]);
        s.text = d.GetText();
        s.utf8 = utf8Reference(s.text);
        // Each file is named after its shape, with a .pro extension.
        s.file = (sampleFolder() / (std::string(kShapes[shape].name) + ".pro")).string();
        if (!d.SaveToFile(widen(s.file))) {
            std::fprintf(stderr, "can't write %s\n", s.file.c_str());
            std::exit(1);
        }
        // std::map keeps element references valid after later inserts, so references already
        // returned stay usable.
        it = samples.emplace(shape, std::move(s)).first;
    }
    return it->second;
}

// Builds a checksum of a List child rather than a copy: its integer attributes, each x child's ID
// and t1 length, plus nested lists reached by recursion. A missing List adds 0, and a missing
// attribute reads as 0 through as_int.
std::int64_t pugiList(const pugi::xml_node& parent)
{
    const pugi::xml_node list = parent.child("List");
    if (!list) return 0;
    std::int64_t sum = 0;
    for (const char* attribute :
         {"SizeOfView", "ViewStartAt", "CursorPos", "Cycles", "IsAutoInterval", "Delay", "PlayMode"})
        sum += list.attribute(attribute).as_int();
    for (const pugi::xml_node x : list.children("x")) {
        sum += x.attribute("ID").as_int();
        // Only the length of t1 enters the sum, not its text.
        sum += static_cast<std::int64_t>(std::string(x.attribute("t1").as_string()).size());
        sum += pugiList(x);
    }
    return sum;
}

std::int64_t pugiProfile(const pugi::xml_document& doc)
{
    std::int64_t sum = 0;
    // Sums the three predefined lists, the colour values of each AREA, and each KEY's attributes
    // with its ComboKey list. checkSamplesAgree compares this total with readProfile.
    const pugi::xml_node root = doc.child("VornicTamsk");
    for (const char* section : {"PredefinedCombo", "PredefinedMacro", "PredefinedEmu"})
        sum += pugiList(root.child(section));
    for (const pugi::xml_node area : root.child("BackgroundLightSettings").children("AREA"))
        for (const char* attribute : {"ID", "Red", "Green", "Blue"}) sum += area.attribute(attribute).as_int();
    for (const pugi::xml_node key : root.child("CurrentSettings").children("KEY")) {
        for (const char* attribute : {"ID", "Level", "Mode", "HWCode"}) sum += key.attribute(attribute).as_int();
        sum += pugiList(key.child("ComboKey"));
    }
    return sum;
}

void describe(benchmark::State& state, const Sample& s)
{
    // The size uses integer division, so a sample under 1024 bytes shows as 0 KB.
    state.SetLabel(std::string(kShapes[state.range(0)].name) + " " + std::to_string(s.utf8.size() / 1024) + " KB");
    // The UTF-8 length is used for both engines, so their bytes-per-second figures measure the
    // same text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.utf8.size()));
}

void BM_SetText(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    XmlDocument d;
    // The same document is reused, so each SetText replaces the previous parse.
    for (auto _ : state) benchmark::DoNotOptimize(d.SetText(s.text));
    describe(state, s);
}

void BM_PugiLoadBuffer(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    for (auto _ : state) {
        // A new pugixml document per iteration puts its construction and destruction inside the
        // timing.
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(s.utf8.data(), s.utf8.size()));
    }
    describe(state, s);
}

void BM_LoadFromFile(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    // The path is widened once, outside the timed loop.
    const std::u16string path = widen(s.file);
    XmlDocument d;
    for (auto _ : state) benchmark::DoNotOptimize(d.LoadFromFile(path));
    describe(state, s);
}

void BM_PugiLoadFile(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(s.file.c_str()));
    }
    describe(state, s);
}

void BM_Build(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    for (auto _ : state) {
        XmlDocument d;
        // Building starts from an empty document each time, and taking the text is part of the
        // timed work.
        writeProfile(d, kShapes[state.range(0)]);
        benchmark::DoNotOptimize(d.GetText().data());
    }
    describe(state, s);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * s.counts.elements);
    // As with per_key, this reports the time per written element rather than a rate.
    state.counters["per_element"] =
        benchmark::Counter(static_cast<double>(s.counts.elements),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Walk(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    // Parsing happens once here, so BM_Walk times only the reading of attributes.
    XmlDocument d(s.text);
    for (auto _ : state) benchmark::DoNotOptimize(readProfile(d));
    describe(state, s);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * s.counts.attributes);
}

void BM_LoadAndWalk(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    for (auto _ : state) {
        // Parsing and reading together are timed, matching BM_PugiLoadAndWalk for the ratio that
        // GoalReporter prints.
        XmlDocument d(s.text);
        benchmark::DoNotOptimize(readProfile(d));
    }
    describe(state, s);
}

void BM_PugiLoadAndWalk(benchmark::State& state)
{
    const Sample& s = sample(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(s.utf8.data(), s.utf8.size());
        benchmark::DoNotOptimize(pugiProfile(doc));
    }
    describe(state, s);
}

// Both readers must see the same data, or the comparison means nothing.
void checkSamplesAgree()
{
    // For every shape, the saved file must load, its text must match the built text, and both
    // checksums must be equal. Any mismatch exits with status 1.
    for (std::int64_t shape = 0; shape < static_cast<std::int64_t>(std::size(kShapes)); ++shape) {
        const Sample& s = sample(shape);
        XmlDocument d;
        pugi::xml_document doc;
        doc.load_buffer(s.utf8.data(), s.utf8.size());
        if (!d.LoadFromFile(widen(s.file)) || d.GetText() != s.text || readProfile(d) != pugiProfile(doc)) {
            std::fprintf(stderr, "the %s sample reads differently in the two engines\n", kShapes[shape].name);
            std::exit(1);
        }
    }
}

// The arguments 0, 1 and 2 are indexes into kShapes, read back through state.range(0).
void shapes(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond); }

BENCHMARK(BM_SetText)->Apply(shapes);
BENCHMARK(BM_PugiLoadBuffer)->Apply(shapes);
BENCHMARK(BM_LoadFromFile)->Apply(shapes);
BENCHMARK(BM_PugiLoadFile)->Apply(shapes);
BENCHMARK(BM_Build)->Apply(shapes);
BENCHMARK(BM_Walk)->Apply(shapes);
BENCHMARK(BM_LoadAndWalk)->Apply(shapes);
BENCHMARK(BM_PugiLoadAndWalk)->Apply(shapes);

// Shows the usual table, then parse-and-read against pugixml as ratios of this run's figures.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark; otherwise its one run.
        for (const Run& run : runs) {
            // The map key is the run name without the aggregate suffix, so repetitions and their
            // median share one entry and the last value written stays.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median)) {
                seconds_[run.run_name.str()] = run.GetAdjustedRealTime();
                cpuSeconds_[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        // The standard table is printed before the goal lines.
        ConsoleReporter::Finalize();
        std::printf("\nGoals (same run):\n");
        for (std::size_t shape = 0; shape < std::size(kShapes); ++shape) {
            // These names match run_name for Arg(shape). A shape is skipped when either benchmark
            // did not run, for example under a filter.
            const std::string ours = "BM_LoadAndWalk/" + std::to_string(shape);
            const std::string theirs = "BM_PugiLoadAndWalk/" + std::to_string(shape);
            // For example, 12 ms against pugixml's 10 ms prints 1.20, which is above the goal of
            // 1.0.
            if (seconds_.count(ours) != 0 && seconds_.count(theirs) != 0)
                std::printf(
                    "  parse + read every attribute %s / pugixml parse + walk = %.2f (processor time %.2f) "
                    "(goal <= 1.0)\n",
                    kShapes[shape].name, seconds_[ours] / seconds_[theirs], cpuSeconds_[ours] / cpuSeconds_[theirs]);
        }
    }

private:
    // Elapsed and processor time: on a shared machine the second shows the work done where
    // waiting for other programs blurs the first.
    std::map<std::string, double> seconds_;
    std::map<std::string, double> cpuSeconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The check runs before any benchmark, and it builds every sample and the folder in the
    // process.
    checkSamplesAgree();
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
