/*
 * Checks the buffer that shows a file through a movable window, and the list that owns objects
 * until its scope ends. The window tests seek, then compare Rest() with the same stretch of the
 * file held in memory. The list test uses objects that log their own destruction, which makes
 * order and ownership visible.
 */
#include <string>

#include "Fixture.h"
#include "Parser/AutoReleaseList.h"
#include "Parser/ReadBuffer.h"

namespace ostrel {
namespace {

using support::Cat;

class Window : public InternalsTest {
protected:
    static constexpr int kHeaderOffset = 5;

    std::string Seek(int offset, int count) {
        return Outcome([&] {
            buffer.Seek(offset, count);
            return std::string(buffer.Rest());
        });
    }

    // A period of 13 bytes does not divide the block size of 1,024, so a window that is off by one
    // block shows different text.
    const std::string file = support::Repeat("0123456789abc", 10'000);
    const int size = static_cast<int>(file.size());
    Budget budget;
    // Must stay the last member, since its initialiser uses the file's contents and the budget.
    ReadBuffer buffer{folder.Write("a.pdf", file), 1024, kHeaderOffset, budget};
};

TEST_F(Window, ShowsTheFileFromALogicalOffset) {
    // All seeks share one buffer, so it has to move forwards, a little back, far ahead and back to
    // 0. The last offset is exactly the end of the file, where the expected text is empty.
    for (const int offset : {10, 8'000, 7'999, 20'000, 0, size - 100, size - kHeaderOffset}) {
        for (const int count : {4, 1024, 9'000}) {
            EXPECT_EQ(Seek(offset, count),
                      file.substr(static_cast<std::size_t>(kHeaderOffset + offset),
                                  static_cast<std::size_t>(count)));
            EXPECT_EQ(messages, "");
        }
    }
    // Tested apart from the loop, because substr() throws for a position beyond the end.
    EXPECT_EQ(Seek(size, 1), "");
    EXPECT_EQ(Seek(size + 1, 1), "error 5: fatal error : file=Parser, line=833\n");
    EXPECT_EQ(Seek(-1, 1), "error 5: fatal error : file=Parser, line=833\n");
    EXPECT_EQ(Seek(1, -1), "error 5: fatal error : file=Parser, line=835\n");
}

TEST_F(Window, GrowsOnlyWhenFullAndThenGeometrically) {
    Seek(1, 1025);
    EXPECT_EQ(buffer.capacity, 2048);
    Seek(1, 4);
    // The four bytes shown and another block need 1,028 bytes, which fit into the 2,048 already
    // there.
    ASSERT_TRUE(buffer.ReadMore());
    EXPECT_EQ(buffer.capacity, 2048);

    for (int i = 0; i < 100; ++i) ASSERT_TRUE(buffer.ReadMore());
    // 4 + 101 * 1,024 is 103,428 bytes, and doubling from 2,048 first reaches that at 131,072.
    EXPECT_EQ(buffer.capacity, 128 * 1024);
    EXPECT_EQ(buffer.Rest(), file.substr(kHeaderOffset + 1, 4 + 101 * 1024));

    Seek(0, 4);
    EXPECT_FALSE(buffer.ReadMore());
}

/// Notes its destruction.
class Probe : public CosObjOfType<CosType::Null> {
public:
    Probe(int number, std::string& log) : CosObjOfType(number, nullptr), destroyed(log) {}
    ~Probe() override { destroyed += Cat(id); }

private:
    std::string& destroyed;
};

using ScopeList = InternalsTest;

TEST_F(ScopeList, DestroysWhatIsLeftInTheOrderAdded) {
    std::string destroyed;
    std::pmr::monotonic_buffer_resource memory;
    // Declared after the log and the memory, so it is destroyed before them. The released object
    // still writes its number to the log at the end of the test.
    std::unique_ptr<CosObj> kept;
    const auto fail_half_way = [&] {
        AutoReleaseList scope;
        const auto add = [&](int id) {
            return scope.AddObject(std::unique_ptr<CosObj>(new (memory) Probe(id, destroyed)));
        };
        add(1);
        CosObj* second = add(2);
        scope.AddObject(nullptr);
        add(3);
        kept = scope.Release(second);
        EXPECT_EQ(scope.Release(second), nullptr);
        scope.Add(2, nullptr);
        return "";
    };
    EXPECT_EQ(Outcome(fail_half_way), "error 5: fatal error : file=Parser, line=966\n");
    // The error leaves the lambda while 1 and 3 are still in the list, so its destructor logs
    // them. Object 2 belongs to `kept` by then.
    EXPECT_EQ(destroyed, "13");
}

}  // namespace
}  // namespace ostrel
