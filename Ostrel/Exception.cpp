/*
 * Formats failures and warnings and writes them to standard error, flushing after each line.
 */
#include "Exception.h"

#include <cstdarg>
#include <cstdio>

namespace ostrel {

Exception::Exception(PDFCheckError error, const char* format, ...) : code(error) {
    std::va_list values;
    va_start(values, format);
    // Cuts a long message to 1023 characters and still ends it with a NUL.
    std::vsnprintf(message.data(), message.size(), format, values);
    va_end(values);
    print_line(message.data());
}

void throw_fatal_error(InternalCheck check) {
    // With the newline that print_line adds, this one leaves a blank line after the message.
    throw Exception(PDFCheckError::Unsupported, "fatal error : file=%s, line=%d\n", check.unit,
                    check.line);
}

void print_line(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

void print_warning(const char* format, ...) {
    std::fputs("warning : ", stderr);
    std::va_list values;
    va_start(values, format);
    std::vfprintf(stderr, format, values);
    va_end(values);
    print_line("");
}

}  // namespace ostrel
