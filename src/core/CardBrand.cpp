/*
 * Finds a brand by comparing a number's leading digits with a table of inclusive ranges.
 */
#include "core/CardBrand.h"

namespace zelk {
namespace {

struct BrandRange {
    int digits;
    int first;
    int last;
    const char* brand;
};

/// The first match wins.
constexpr BrandRange brandRanges[] = {
    {1, 4, 4, "Visa"},
    {2, 51, 55, "Mastercard"},
    {4, 2221, 2720, "Mastercard"},
    {2, 34, 34, "American Express"},
    {2, 37, 37, "American Express"},
    {4, 9792, 9792, "Troy"},
    {4, 6011, 6011, "Discover"},
    {2, 65, 65, "Discover"},
    {3, 644, 649, "Discover"},
    {4, 3528, 3589, "JCB"},
    {2, 62, 62, "UnionPay"},
    {3, 300, 305, "Diners Club"},
    {2, 36, 36, "Diners Club"},
    {2, 38, 38, "Diners Club"},
};

}  // namespace

QString cardBrand(const QString& digits)
{
    for (const BrandRange& range : brandRanges) {
        // For "2221…", the row with four digits reads 2221, which lies within 2221 to 2720:
        // Mastercard. Empty or non-numeric text reads as 0, which is in no range, and so ends as
        // "Card".
        const int start = digits.left(range.digits).toInt();
        if (start >= range.first && start <= range.last)
            return range.brand;
    }
    return "Card";
}

}  // namespace zelk
