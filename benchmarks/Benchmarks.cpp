// Times the example hosts, as whole processes, against reference programs on the same file.
//
//   ratio       our time over that of the faster reference
//   peak_MB     our peak resident memory
//   peak/file   the same over the size of the file
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Inputs.h"
#include "Support/CraftedFiles.h"
#include "Support/Files.h"
#include "Support/Strings.h"

namespace {

using support::Cat;

constexpr int kRuns = 3;
constexpr double kMegabyte = 1e6;

struct Cost {
    double seconds = std::numeric_limits<double>::infinity();
    double peak_bytes = 0;
};

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

/// Runs the command once more. The best time counts, since a busy machine only ever adds to it.
void Measure(const std::string& command, int expected_exit_code, Cost& cost) {
    // GNU time measures the memory, because a child of ours would inherit our own peak.
    const support::TempFolder folder;
    const std::string timed = Cat("exec /usr/bin/time -q -f %M -o ", Quoted(folder.Path("peak")),
                                  " ", command, " >/dev/null");
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(timed.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected_exit_code) {
        throw std::runtime_error("unexpected outcome of " + command);
    }
    cost.seconds = std::min(cost.seconds, elapsed.count());
    cost.peak_bytes = std::max(cost.peak_bytes, 1024 * std::stod(folder.Read("peak")));
}

void Compare(benchmark::State& state, const std::string& file, const std::string& command,
             int expected_exit_code, const std::vector<std::string>& references) {
    Cost ours;
    Cost reference;
    for ([[maybe_unused]] const auto iteration : state) {
        for (int run = 0; run < kRuns; ++run) {
            Measure(command, expected_exit_code, ours);
            for (const std::string& program : references) {
                Measure(program + " " + Quoted(file), 0, reference);
            }
        }
        state.SetIterationTime(ours.seconds);
    }
    state.counters["ratio"] = ours.seconds / reference.seconds;
    state.counters["peak_MB"] = ours.peak_bytes / kMegabyte;
    state.counters["peak/file"] =
        ours.peak_bytes / static_cast<double>(std::filesystem::file_size(file));
}

std::string CheckDrawing(const std::string& drawing, const std::string& rules) {
    return Cat(Quoted(CHECK_DRAWING), " ", Quoted(drawing), " ", Quoted(rules));
}

void Drawing(benchmark::State& state, bool has_findings) {
    const support::TempFolder folder;
    const auto size = static_cast<std::size_t>(static_cast<double>(state.range(0)) * kMegabyte);
    const std::string drawing =
        folder.Write("a.p21", bench::Drawing(size, has_findings ? "blue" : "red"));
    const std::string rules = folder.Write("rules.xml", bench::RuleFile(200));
    Compare(state, drawing, CheckDrawing(drawing, rules), has_findings ? 1 : 0, {"md5sum"});
}

void Rules(benchmark::State& state) {
    const support::TempFolder folder;
    const std::string drawing = folder.Write("a.p21", bench::Drawing(1000, "red"));
    const std::string rules =
        folder.Write("rules.xml", bench::RuleFile(static_cast<int>(state.range(0))));
    Compare(state, rules, CheckDrawing(drawing, rules), 0, {"xmlwf"});
}

void Pdf(benchmark::State& state, bool has_object_streams) {
    const support::TempFolder folder;
    const auto pages = static_cast<int>(state.range(0));
    const std::string pdf = folder.Write("a.pdf", bench::Pdf(pages, has_object_streams));
    // Both visit every page, as we do. qpdf --show-npages would only read the Count.
    Compare(state, pdf, Cat(Quoted(CHECK_PDF), " ", Quoted(pdf)), 0,
            {Cat("pdfinfo -f 1 -l ", pages), "qpdf --show-pages"});
}

/// Their time and memory matter as they are; the ratio only says how fast the machine is.
void Crafted(benchmark::State& state) {
    const auto& crafted = support::CraftedFiles()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(crafted.name);
    using Kind = support::CraftedFile::Kind;
    const support::TempFolder folder;
    const std::string file = folder.Write("crafted", crafted.make());
    const std::string samples = support::SourcePath("examples/samples/");
    const std::string command =
        crafted.kind == Kind::Pdf     ? Cat(Quoted(CHECK_PDF), " ", Quoted(file))
        : crafted.kind == Kind::Rules ? CheckDrawing(samples + "plan.p21", file)
                                      : CheckDrawing(file, samples + "rules.xml");
    const int success = crafted.kind == Kind::Pdf ? 0 : 1;
    Compare(state, file, command + " 2>/dev/null", crafted.error == 0 ? success : 2, {"md5sum"});
}

void Once(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Drawing, clean, false)->ArgName("MB")->Arg(10)->Arg(100)->Apply(Once);
BENCHMARK_CAPTURE(Drawing, findings, true)->ArgName("MB")->Arg(10)->Arg(100)->Apply(Once);
BENCHMARK_CAPTURE(Pdf, table, false)->ArgName("pages")->Arg(5'000)->Arg(50'000)->Apply(Once);
BENCHMARK_CAPTURE(Pdf, streams, true)->ArgName("pages")->Arg(5'000)->Arg(50'000)->Apply(Once);
BENCHMARK(Rules)->ArgName("rows")->Arg(2'000)->Arg(20'000)->Apply(Once);
BENCHMARK(Crafted)
    ->DenseRange(0, static_cast<int>(support::CraftedFiles().size()) - 1)
    ->Apply(Once);

}  // namespace
