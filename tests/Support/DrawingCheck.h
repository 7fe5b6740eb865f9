#pragma once

#include <optional>
#include <string>

#include "Platform/Utf8.h"
#include "Quenfel/Quenfel.h"

namespace support {

/// The arguments of Execute. The defaults suit the sample.
struct DrawingCheck {
    DrawingCheck(const std::string& drawing_path, const std::string& rules_path)
        : drawing(platform::FromUtf8(drawing_path)), rules(platform::FromUtf8(rules_path)) {}

    /// `layer_name` is the further argument of CTestQuenfel.
    template <class Checker, class... Layer>
    bool RunOn(Checker& checker, const Layer&... layer_name) const {
        return checker.Execute(drawing, rules, geology_rules, layers_only, false, outline, outline,
                               date, work_kind, u"PL", log_folder, log_folder.empty(),
                               layer_name...);
    }

    /// The result text in UTF-8, or nothing if the run failed.
    std::optional<std::string> Result() const {
        quenfel::CQuenfel checker;
        if (!RunOn(checker)) return std::nullopt;
        return platform::ToUtf8(checker.GetCheckResult());
    }

    std::u16string drawing, rules, geology_rules;
    std::u16string outline = u"土木";  ///< both its name and its type
    std::u16string date = u"201703", work_kind = u"1";
    std::u16string log_folder;  ///< empty for no log
    bool layers_only = false;
};

}  // namespace support
