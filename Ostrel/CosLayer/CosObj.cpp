/*
 * Backs the checked casts with their error message, and turns a number into an int.
 */
#include "CosLayer/CosObj.h"

#include <cmath>
#include <limits>

#include "CosLayer/CosArray.h"
#include "Exception.h"

namespace ostrel {

CosArray& CosObj::AsArray() {
    return As<CosArray>();
}

CosNumber& CosObj::AsNumber() {
    return As<CosNumber>();
}

void CosObj::CastError(CosType expected) const {
    throw_malformed("cast error : expected type = %d, read type = %d", static_cast<int>(expected),
                    static_cast<int>(GetType()));
}

int CosNumber::ToInt() const {
    using Limits = std::numeric_limits<int>;
    static_assert(Limits::digits == 31, "offsets and sizes are 32-bit on every platform");
    const double whole = std::trunc(value);
    // Compared as a double, since casting one that int cannot hold is undefined: 2147483647.9
    // truncates and passes, while 2147483648 throws.
    if (whole < Limits::min() || whole > Limits::max()) throw_malformed("number out of range");
    return static_cast<int>(whole);
}

}  // namespace ostrel
