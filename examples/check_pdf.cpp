// Prints for each PDF file whether it has bookmarks and whether every page has a thumbnail.
#include <Ostrel/Ostrel.h>

#include <cstdio>

namespace {

const char* Meaning(int error) {
    switch (error) {
        case OSTREL_OPEN_FAILED:
            return "the file cannot be opened";
        case OSTREL_MALFORMED:
            return "the file is malformed";
        case OSTREL_READ_FAILED:
            return "stream data cannot be read";
        case OSTREL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unsupported feature or failed internal check";
    }
}

const char* YesOrNo(int answer) {
    return answer != 0 ? "yes" : "no";
}

bool Check(const char* path) {
    if (const int error = StartPDFCheck(path); error != OSTREL_OK) {
        std::printf("%s: error %d (%s)\n", path, error, Meaning(error));
        return false;
    }
    const int has_bookmarks = CheckDocBookmark();
    const int has_thumbnails = CheckPageThumbnail();
    EndPDFCheck();
    std::printf("%s: bookmarks %s, thumbnails %s\n", path, YesOrNo(has_bookmarks),
                YesOrNo(has_thumbnails));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: check_pdf FILE...\n", stderr);
        return 2;
    }
    int exit_code = 0;
    for (int i = 1; i < argc; ++i) {
        if (!Check(argv[i])) exit_code = 2;
        std::fflush(stdout);  // keeps each line next to the library's messages about its file
    }
    return exit_code;
}
