// SPDX-License-Identifier: GPL-2.0-or-later
// The English edition's spoken forms: numbers, clue marks and hours in
// British English, hours read off the 24-hour clock as the screen writes them.
#include "platform/speech/spoken.h"

namespace {

const char* const below_twenty[20] = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const tens[8] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string below_hundred(int n) {
    if (n < 20) return below_twenty[n];
    const std::string word = tens[n / 10 - 2];
    return n % 10 == 0 ? word : word + "-" + below_twenty[n % 10];
}

// "one hundred and five": British English joins the rest with "and".
std::string below_thousand(int n) {
    const int hundreds = n / 100, rest = n % 100;
    if (hundreds == 0) return below_hundred(rest);
    const std::string word = std::string(below_twenty[hundreds]) + " hundred";
    return rest == 0 ? word : word + " and " + below_hundred(rest);
}

// "seventeen forty-five", "ten oh five", "fifteen hundred hours": the
// 24-hour clock said as it is written, so that "17H44 exactly" keeps its
// minute and no hour needs a morning or an afternoon.
std::string english_hour(int hours, int minutes) {
    const std::string said = english_number(hours);
    if (minutes == 0) return said + " hundred hours";
    return said + (minutes < 10 ? " oh " : " ") + english_number(minutes);
}

}  // namespace

std::string english_number(int n) {
    if (n < 0 || n > 999999) return std::to_string(n);
    const int thousands = n / 1000, rest = n % 1000;
    if (thousands == 0) return below_thousand(rest);
    const std::string word = below_thousand(thousands) + " thousand";
    if (rest == 0) return word;
    return word + (rest < 100 ? " and " : " ") + below_thousand(rest);
}

const spoken_forms english_speech = {"en-gb", "clue", english_number, english_hour};
