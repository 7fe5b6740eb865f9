/*
 * Converts between UTF-16 and bytes by handing the text to the platform's code page 932 or UTF-8
 * routines, with UTF-8 for every value other than ShiftJis.
 */
#include "Quenfel/Encoding.h"

#include "Platform/Cp932.h"
#include "Platform/Utf8.h"

namespace quenfel {

std::string ToStdString(std::u16string_view target_str, Encoding target_encoding) {
    return target_encoding == Encoding::ShiftJis ? platform::ToCp932(target_str)
                                                 : platform::ToUtf8(target_str);
}

std::u16string ToSystemString(std::string_view target_str, Encoding target_encoding) {
    return target_encoding == Encoding::ShiftJis ? platform::FromCp932(target_str)
                                                 : platform::FromUtf8(target_str);
}

}  // namespace quenfel
