// A payment card's brand, which the application and the service must tell alike.
#pragma once

#include <QString>

namespace zelk {

/// By the number's leading digits; "Card" for no known brand.
QString cardBrand(const QString& digits);

}  // namespace zelk
