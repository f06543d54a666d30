#pragma once

#include <QString>

#include <optional>

namespace orvella::purchases {

// The one rule for a product's VAT type everywhere in purchases: "inclusive" in any letter case
// (blanks around allowed) means the price holds the VAT; anything else, an empty or a missing
// type included, is "exclusive".
inline bool isInclusiveVat(const std::optional<QString>& vatType)
{
    return vatType && vatType->trimmed().compare(QLatin1String("inclusive"), Qt::CaseInsensitive) == 0;
}

inline bool isExclusiveVat(const std::optional<QString>& vatType)
{
    return !isInclusiveVat(vatType);
}

} // namespace orvella::purchases
