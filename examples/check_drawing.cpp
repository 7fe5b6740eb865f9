// Checks an SXF drawing against a rule file, and prints the result text in UTF-8.
#include <Quenfel/Quenfel.h>

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using quenfel::Encoding;

// Findings and failures have different codes, so that a script can tell a drawing that breaks
// rules from a run that gave no verdict.
enum ExitCode { kNoFindings = 0, kFindings = 1, kFailed = 2 };

constexpr const char* kUsage =
    "usage: check_drawing DRAWING RULES [--geology-rules FILE] [--outline-name TEXT] "
    "[--outline-type TEXT] [--outline-date TEXT] [--work-kind TEXT] [--drawing-kind TEXT] "
    "[--layers-only] [--geology-drawing] [--log-dir DIR] [--layer NAME]";

/// The defaults suit the sample.
struct Options {
    std::u16string drawing, rules;
    // These may stay unset. Without log_dir the run does not log, and a layer makes Main choose
    // the other checker class.
    std::optional<std::u16string> geology_rules, log_dir, layer;
    // These always hold a value, because ParseOptions only overwrites them, so Check dereferences
    // them without a test. They are optional so that one map can point to all the text options.
    std::optional<std::u16string> outline_name = u"土木", outline_type = u"土木",
                                  outline_date = u"201703", work_kind = u"1", drawing_kind = u"PL";
    bool layers_only = false, geology_drawing = false;
};

std::string Utf8(std::u16string_view text) {
    return quenfel::ToStdString(text, Encoding::Utf8);
}

// Options and files may come in any order, and a repeated option keeps its last value. The first
// bad argument throws, which Main turns into a message and exit code 2.
Options ParseOptions(const std::vector<std::u16string>& arguments) {
    Options options;
    // The pointers lead into the local options, so this map must not outlive the call.
    const std::map<std::u16string_view, std::optional<std::u16string>*> texts{
        {u"--geology-rules", &options.geology_rules},
        {u"--outline-name", &options.outline_name},
        {u"--outline-type", &options.outline_type},
        {u"--outline-date", &options.outline_date},
        {u"--work-kind", &options.work_kind},
        {u"--drawing-kind", &options.drawing_kind},
        {u"--log-dir", &options.log_dir},
        {u"--layer", &options.layer},
    };
    std::vector<std::u16string> files;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string& argument = arguments[i];
        if (argument == u"--layers-only") {
            options.layers_only = true;
        } else if (argument == u"--geology-drawing") {
            options.geology_drawing = true;
        } else if (texts.contains(argument)) {
            // The next argument is the value whatever it looks like: after --layer, even
            // --layers-only is taken as a name. The increment also keeps the loop from reading the
            // value again as a file.
            if (++i == arguments.size()) {
                throw std::runtime_error(Utf8(argument) + " needs a value");
            }
            *texts.at(argument) = arguments[i];
        } else if (argument.starts_with(u"--")) {
            throw std::runtime_error("unknown option " + Utf8(argument) + "; " + kUsage);
        } else {
            // Only two hyphens mark an option, so -a.p21 counts as a file.
            files.push_back(argument);
        }
    }
    // The order matters here: the drawing comes first, then the rules.
    if (files.size() != 2) throw std::runtime_error(std::string("two files are needed; ") + kUsage);
    options.drawing = files[0];
    options.rules = files[1];
    return options;
}

/// Some lines at a time, because the text can be tens of megabytes long.
void Print(std::u16string_view text) {
    constexpr std::size_t kPieceLength = 16 << 10;
    while (!text.empty()) {
        // A piece ends before the first line feed at or after position 16,384, or at the end of
        // the text. The line feed opens the next piece, where the search starts beyond it, so no
        // piece is empty and the loop ends. A cut there cannot split a surrogate pair.
        const std::u16string_view piece = text.substr(0, text.find(u'\n', kPieceLength));
        const std::string bytes = Utf8(piece);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        text.remove_prefix(piece.size());
    }
    // The results of fwrite need no test of their own, because the stream keeps its error flag
    // until now. The flush brings out errors of bytes that were still buffered.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        throw std::runtime_error("the result cannot be written");
    }
}

/// `layer` is the further argument of CTestQuenfel.
template <class Checker, class... Layer>
ExitCode Check(const Options& options, const Layer&... layer) {
    Checker checker;
    // The return value of CTestQuenfel does not tell a failed run from a bad name. The text does.
    checker.Execute(options.drawing, options.rules, options.geology_rules.value_or(u""),
                    options.layers_only, options.geology_drawing, *options.outline_name,
                    *options.outline_type, *options.outline_date, *options.work_kind,
                    *options.drawing_kind, options.log_dir.value_or(u""),
                    /*is_no_logging=*/!options.log_dir, layer...);

    const std::u16string& result = checker.GetCheckResult();
    // The text is printed before the verdict is sought, so that a failed run also shows what it
    // produced.
    Print(result);
    // Only the very end counts as the verdict, not the same words further up. A text with neither
    // ending comes from a run that failed.
    if (result.ends_with(u"<IsError>False</IsError>\n</ErrorInfo>\n")) return kNoFindings;
    if (result.ends_with(u"<IsError>True</IsError>\n</ErrorInfo>\n")) return kFindings;
    if (options.layer && !options.layers_only && !result.empty()) {
        throw std::runtime_error("--layer needs --layers-only when the drawing has features");
    }
    throw std::runtime_error(
        "could not check " + Utf8(options.drawing) +
        ": with --log-dir and an existing folder, the log ends with the reason; if it gives none, "
        "the drawing is missing, damaged or no .p21 file, or Shift-JIS cannot spell its path");
}

// Turns exceptions into exit codes for both entry points below.
int Main(const std::vector<std::u16string>& arguments) {
    try {
        const Options options = ParseOptions(arguments);
        return options.layer ? Check<quenfel::CTestQuenfel>(options, *options.layer)
                             : Check<quenfel::CQuenfel>(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "check_drawing: %s\n", error.what());
        return kFailed;
    }
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // the result's line ends are LF
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument = argv[i];
        // On Windows wchar_t is a UTF-16 unit, so the units can be copied one by one.
        arguments.emplace_back(argument.begin(), argument.end());
    }
    return Main(arguments);
}
#else
int main(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        // Elsewhere the arguments are taken to be UTF-8.
        arguments.push_back(quenfel::ToSystemString(argv[i], Encoding::Utf8));
    }
    return Main(arguments);
}
#endif
