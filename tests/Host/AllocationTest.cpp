// Replaces the C library's allocator, in order to count live blocks and to make it fail.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <utility>

#include "Descriptors.h"
#include "Support/DrawingCheck.h"
#include "Support/Files.h"
#include "Support/PdfCheck.h"

namespace {

// The state behind the replaced functions below. They count each attempt and each block here, and
// a test sets the range of attempts that fail.
struct Heap {
    long live_blocks = 0;
    // Failed attempts count too, and the number is never reset, so a test sets its range relative
    // to the current value.
    long allocations = 0;
    /// The allocations from `first_failure` to `last_failure` fail.
    long first_failure = 0, last_failure = -1;

    // Must be called exactly once for each attempt, before the real allocator. With 5 as both
    // first and last failure, only the fifth attempt fails. The initial range of 0 to -1 is empty.
    bool Fails() {
        ++allocations;
        if (allocations < first_failure || allocations > last_failure) return false;
        // The real allocator reports a failure in this way too, and callers may read it.
        errno = ENOMEM;
        return true;
    }

    void* Count(void* block) {
        if (block != nullptr) ++live_blocks;
        return block;
    }
};

// Initialized at compile time, because malloc is called before dynamic initializers have run.
constinit Heap heap;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, readability-inconsistent-declaration-parameter-name)
extern "C" {

// These names of glibc reach its allocator directly. A call by the usual name would come back to
// the replacements below.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) noexcept {
    return heap.Fails() ? nullptr : heap.Count(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return heap.Fails() ? nullptr : heap.Count(__libc_calloc(count, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return heap.Fails() ? nullptr : heap.Count(__libc_memalign(alignment, size));
}

void* realloc(void* block, std::size_t size) noexcept {
    // A null block makes this a new allocation. Passing it on before Fails is called counts the
    // attempt once, and malloc counts the block.
    if (block == nullptr) return malloc(size);
    // Resizing to a size above 0 trades one live block for one, so the count stays. After a
    // failure the old block is still valid and still counted.
    return heap.Fails() ? nullptr : __libc_realloc(block, size);
}

void free(void* block) noexcept {
    // Freeing null is allowed and must not lower the count.
    if (block != nullptr) --heap.live_blocks;
    __libc_free(block);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier, readability-inconsistent-declaration-parameter-name)

namespace support {
namespace {

/// What a run must leave as it found it: the live blocks and the open descriptors.
std::pair<long, std::ptrdiff_t> Resources() {
    // Taken first, so that the blocks of the directory walk are gone when live_blocks is read.
    const std::ptrdiff_t descriptors = OpenDescriptors();
    return {heap.live_blocks, descriptors};
}

/// Calls `run` with each of its allocations failing in turn: first that one alone, then all from
/// that one on. `run` returns whether its outcome is sound.
template <class Run>
void FailEachAllocation(Run run) {
    run();  // lets the C library load what it keeps for good
    // The second run shows how many allocations a run makes once everything is loaded. The loops
    // rely on later runs making them in the same order.
    const long start = heap.allocations;
    run();
    const long count = heap.allocations - start;
    // With hardly any allocations counted, the loops below would prove nothing.
    ASSERT_GT(count, 20);

    const auto before = Resources();
    // The large number covers the rest of a run, as long as that has fewer than a million
    // allocations.
    for (const long failures : {1L, 1'000'000L}) {
        for (long n = 1; n <= count; ++n) {
            // After 500 attempts, n = 3 makes number 503 fail, alone or with all up to 1,000,502.
            heap.first_failure = heap.allocations + n;
            heap.last_failure = heap.first_failure + failures - 1;
            const bool is_sound = run();
            // Failures end before the assertions, since the test framework allocates as well.
            heap.last_failure = -1;
            ASSERT_TRUE(is_sound) << "allocation " << n;
            ASSERT_EQ(Resources(), before) << "allocation " << n;
        }
    }
}

TEST(Allocation, QuenfelFailsOrGivesTheWholeResult) {
    const TempFolder output;
    DrawingCheck check(SourcePath("tests/data/every_kind.p21"),
                       SourcePath("examples/samples/rules.xml"));
    check.log_folder = platform::FromUtf8(output.Path());
    const std::u16string expected = platform::FromUtf8(check.Result().value());
    FailEachAllocation([&] {
        // Made anew in each run, so that its own allocations can fail too and its blocks are gone
        // before the resources are compared.
        quenfel::CQuenfel checker;
        const bool went_through = check.RunOn(checker);
        const std::u16string& result = checker.GetCheckResult();
        // A failed run may leave some text, but no verdict.
        return went_through ? result == expected
                            : result.find(u"<IsError>") == std::u16string::npos;
    });
    // The failures must not have spoiled later runs.
    EXPECT_EQ(check.Result(), platform::ToUtf8(expected));
}

TEST(Allocation, OstrelFailsOrAnswersNo) {
    testing::internal::CaptureStderr();
    for (const char* name : {"linearized_both.pdf", "object_streams_both.pdf"}) {
        const std::string path = SourcePath("tests/data/") + name;
        FailEachAllocation([&] {
            const PdfAnswers answers = CheckPdf(path);
            // With code 0 both yes and no pass, because an allocation can also fail while a
            // question is being answered. With an error both answers must be 0.
            return answers.code == 0 || answers == PdfAnswers{answers.code, 0, 0};
        });
        EXPECT_EQ(CheckPdf(path), (PdfAnswers{0, 1, 1}));
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("memory allocation fail\n"),
              std::string::npos);
}

TEST(Allocation, AThousandGoodAndBadFilesLeaveNothingBehind) {
    const TempFolder folder;
    const std::string drawing = ReadFile(SourcePath("examples/samples/plan.p21"));
    const std::string rules = ReadFile(SourcePath("examples/samples/rules.xml"));
    const std::string pdf = ReadFile(SourcePath("tests/data/object_streams_both.pdf"));
    const auto check_all = [&](std::size_t round) {
        const auto write = [&](const char* name, std::string bytes, bool is_damaged) {
            // The damaged place moves on by 7 bytes a round and wraps at the end: round 5 hits
            // byte 35 of the drawing and of the PDF, round 7 byte 49 of the rules and of the PDF.
            if (is_damaged) bytes[round * 7 % bytes.size()] = '\1';
            return folder.Write(name, bytes);
        };
        DrawingCheck check(write("a.p21", drawing, round % 4 == 1),
                           write("a.xml", rules, round % 4 == 3));
        check.log_folder = platform::FromUtf8(folder.Path());
        const bool is_checked = check.Result().has_value();
        const bool is_parsed = CheckPdf(write("a.pdf", pdf, round % 2 == 1)) == PdfAnswers{0, 1, 1};
        // Even rounds damage nothing and must succeed. Odd ones may do either, since a changed
        // byte need not matter.
        EXPECT_TRUE(round % 2 == 1 || (is_checked && is_parsed)) << round;
    };
    testing::internal::CaptureStderr();
    // A first round lets the libraries load what they keep, so that it does not count as a leak.
    check_all(0);
    const auto before = Resources();
    for (std::size_t round = 1; round <= 1000; ++round) check_all(round);
    // The capture of standard error is open at both counts, so its own resources cancel out.
    EXPECT_EQ(Resources(), before);
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace support
