/*
 * Wraps one static checker in plain functions that a host can call. Starting, asking and ending
 * share state through that checker. Exceptions stop here: StartPDFCheck turns them into a status
 * code, and the others print a line and return normally.
 */
#include <new>

#include "Exception.h"
#include "Ostrel/Ostrel.h"
#include "PDFChecker.h"

namespace {

using ostrel::Exception;
using ostrel::print_line;

/// Its destructor releases a document that is still open when the library is unloaded.
ostrel::PDFChecker checker;

/// Runs `action`, and turns any failure into a line on standard error.
template <class Action>
void guard(const char* bug_message, Action action) {
    try {
        action();
    } catch (const Exception& error) {
        print_line(error.message.data());
    } catch (...) {
        // Running out of memory in `action` also ends here, as std::bad_alloc has no handler of
        // its own in this function.
        print_line(bug_message);
    }
}

}  // namespace

int32_t OSTREL_STDCALL StartPDFCheck(const char* path) {
    try {
        checker.Start(path != nullptr ? path : "");
        return OSTREL_OK;
    } catch (const Exception& error) {
        print_line(error.message.data());
        // The enumerators are defined by the OSTREL_ codes, so the cast needs no table.
        return static_cast<int32_t>(error.code);
    } catch (const std::bad_alloc&) {
        print_line("memory allocation fail");
        return OSTREL_OUT_OF_MEMORY;
    } catch (...) {
        print_line("catch internal exception in StartPDFCheck (bug!)");
        return OSTREL_UNSUPPORTED;
    }
}

int32_t CheckPageThumbnail() {
    // Stays false if the check throws, so a result of 0 means either "no" or a failure, which
    // shows on standard error alone.
    bool answer = false;
    guard("catch internal exception in CheckPageThumbnail (bug!)",
          [&] { answer = checker.HasAllThumbnails(); });
    return answer ? 1 : 0;
}

int32_t CheckDocBookmark() {
    bool answer = false;
    guard("catch internal exception in CheckDocBookmark (bug!)",
          [&] { answer = checker.HasBookmarks(); });
    return answer ? 1 : 0;
}

void EndPDFCheck() {
    guard("catch internal exception in EndPDFCheck (bug!)", [] { checker.End(); });
}
