// The libraries as guests in someone else's process.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>

#include "Descriptors.h"
#include "Support/DrawingCheck.h"
#include "Support/Files.h"
#include "Support/PdfBuilder.h"
#include "Support/PdfCheck.h"
#include "Support/Strings.h"

namespace support {
namespace {

namespace fs = std::filesystem;

class Host : public testing::Test {
protected:
    // The members below are initialized before this body runs, so the folder already exists.
    Host() { check.log_folder = platform::FromUtf8(output.Path()); }

    const std::string pdf = SourcePath("tests/data/object_streams_both.pdf");
    TempFolder output;
    DrawingCheck check{SourcePath("tests/data/every_kind.p21"),
                       SourcePath("examples/samples/rules.xml")};
};

// Writes 1234.5 as 1.234,5. The grouping is the character with value 3, not the digit.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(Host, ALocaleWithADecimalCommaChangesNothing) {
    // The run comes first because it writes the two dumps that are read after it.
    const auto everything = [&] {
        const std::string result = check.Result().value();
        return result + output.Read("dump_every_kind_p21.txt") +
               output.Read("dump_every_kind_RuleInfo.txt");
    };
    const std::string expected = everything();

    // This locale has no name, so it changes C++ streams but leaves the C library's locale alone.
    // That one is set separately below. The locale owns the facet and deletes it.
    std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // Must precede setlocale, which looks for the locale's files there.
    setenv("LOCPATH", LOCALES, 1);
    ASSERT_NE(std::setlocale(LC_ALL, "comma"), nullptr);
    EXPECT_EQ(everything(), expected);
    EXPECT_EQ(CheckPdf(pdf), (PdfAnswers{0, 1, 1}));  // which needs version 1.5, and not 1
    // Shows that the comma was still in force and that the libraries did not reset their host's
    // locale.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    // The classic locale has a name, so this also resets the C library's locale for later tests.
    std::locale::global(std::locale::classic());
}

TEST_F(Host, AFullDiskFailsTheLogButNotADump) {
    const auto expected = check.Result();
    // Writing to /dev/full fails as on a full disk, although opening it works. The old file has to
    // go first, because a link cannot replace it.
    const auto fill_up = [&](std::string_view name) {
        fs::remove(output.Path(name));
        fs::create_symlink("/dev/full", output.Path(name));
    };
    fill_up("dump_every_kind_p21.txt");
    fill_up("dump_every_kind_RuleInfo.txt");
    EXPECT_EQ(check.Result(), expected.value());
    // The dumps still fail here, so the log is what makes the difference.
    fill_up("quenfel_every_kind_log.txt");
    EXPECT_FALSE(check.Result());
}

TEST_F(Host, AReadOnlyFolderFailsTheRun) {
    check.log_folder = u"/proc";  // even for root
    EXPECT_FALSE(check.Result());
}

#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)  // other builds have larger frames
TEST_F(Host, NestedLoadsNeedNoMoreThan128KiBOfStack) {
    // As many object streams as may need each other, and in the last as many dictionaries as may
    // be open.
    constexpr int kLast = 34;
    PdfBuilder deepest;
    deepest.Add(OnePage());
    // Stream 4 has its length in object 5, which lies in stream 6, and so on. Loading the first
    // thus loads all 16 inside each other. The length of stream 34 is object 35, the nested
    // dictionaries.
    for (int stream = 4; stream <= kLast; stream += 2) {
        deepest.AddObjectStream(stream, {{stream - 1, "1"}}, Cat("/Length ", stream + 1, " 0 R"));
    }
    deepest.Add({{kLast + 1, Repeat("<</A", 257)}});
    // Not const, because the thread takes a plain pointer to its characters. The join below keeps
    // it alive long enough.
    std::string path = output.Write("a.pdf", deepest.XRefStream(kLast + 2).Finish());

    pthread_attr_t small_stack;
    pthread_attr_init(&small_stack);
    ASSERT_EQ(pthread_attr_setstacksize(&small_stack, 128 << 10), 0);
    pthread_attr_setguardsize(&small_stack, 1 << 20);  // a large frame would leap over one page
    const auto check_pdf = [](void* file) -> void* {
        CheckPdf(static_cast<char*>(file));
        return nullptr;
    };
    testing::internal::CaptureStderr();
    pthread_t thread{};
    ASSERT_EQ(pthread_create(&thread, &small_stack, check_pdf, path.data()), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&small_stack);
    // The message shows that the load got to the deepest point. An overflow of the stack would
    // have ended the process before this.
    EXPECT_TRUE(testing::internal::GetCapturedStderr().ends_with("nested too deeply\n"));
}
#endif

TEST_F(Host, UnloadingOstrelClosesItsDocument) {
    // A copy, since the library that this program is linked to can never be unloaded.
    const std::string copy = output.Write("libOstrelCopy.so", ReadFile(OSTREL_LIBRARY));
    // Counted after the copy is written and before it is loaded, so only the open document can
    // make a difference.
    const std::ptrdiff_t before = OpenDescriptors();
    void* library = dlopen(copy.c_str(), RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto start = reinterpret_cast<decltype(&StartPDFCheck)>(dlsym(library, "StartPDFCheck"));
    ASSERT_EQ(start(pdf.c_str()), 0);
    // The document is left open on purpose, without EndPDFCheck, so that only unloading can close
    // it.
    EXPECT_EQ(OpenDescriptors(), before + 1);
    dlclose(library);
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace support
