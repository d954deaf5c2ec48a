// The divergence report: the first field that differs, named by its path.
#include "recording/JsonDifference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Korvell::Recording::FirstDifference;

// One pair of texts with the exact report expected for it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::string recorded;
    std::string replayed;
    std::string difference;  // "" when they agree
};

class JsonDifferenceCases : public ::testing::TestWithParam<Case> {};

TEST_P(JsonDifferenceCases, NamesTheFirstDifference) {
    // An empty optional means the texts agree; it is folded into "" so that agreement and
    // difference share one comparison.
    const auto d = FirstDifference(GetParam().recorded, GetParam().replayed);
    EXPECT_EQ(d.value_or(""), GetParam().difference);
}

// Inputs are either bare JSON or a frame of the form name#body. Paths join object keys with dots
// and array positions, counted from 0, in brackets, as in data.users[1].score. Numbers compare by
// value, so 2 equals 2.0, yet the string "1" differs from the number 1. A changed sendtime is no
// difference. For a body that is not JSON, only the part after the # is reported, hence recorded
// "" for G#.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDifferenceCases,
    ::testing::Values(
        Case{"Same", R"(movePawn#{"turnId":3,"selectedPawn":1})", R"(movePawn#{"turnId":3,"selectedPawn":1})", ""},
        Case{"AField", R"(movePawn#{"turnId":3,"selectedPawn":1})", R"(movePawn#{"turnId":3,"selectedPawn":2})",
             R"(field "selectedPawn": recorded 1, replayed 2)"},
        Case{"NestedInAnArray", R"({"data":{"users":[{"score":"3"},{"score":"4"}]}})",
             R"({"data":{"users":[{"score":"3"},{"score":"5"}]}})",
             R"(field "data.users[1].score": recorded "4", replayed "5")"},
        Case{"Missing", R"({"a":1,"b":2})", R"({"a":1})", R"(field "b": recorded 2, replayed nothing (the field is missing))"},
        Case{"New", R"({"a":1})", R"({"a":1,"c":true})", R"(field "c": recorded nothing (the field is new), replayed true)"},
        Case{"ArrayLength", R"({"a":[1]})", R"({"a":[1,2]})", R"(field "a": recorded 1 elements, replayed 2 elements)"},
        Case{"KindOfValue", R"({"a":"1"})", R"({"a":1})", R"(field "a": recorded "1", replayed 1)"},
        Case{"NumbersByValue", R"({"a":2})", R"({"a":2.0})", ""},
        Case{"WallClockIgnored", R"(db#{"sendtime":1,"x":1})", R"(db#{"sendtime":2,"x":1})", ""},
        Case{"FrameName", R"(rollDice#{"turnId":1})", R"(tte#{"turnId":1})",
             R"(frame name: recorded "rollDice", replayed "tte")"},
        Case{"PlainText", "G#", "G#x", R"(text: recorded "", replayed "x")"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
