#pragma once

#include "sales/logic/sale_cart_model.h"
#include "tax/logic/sub_vat.h"
#include "tax/logic/vat_model.h"

#include <QString>

#include <optional>

// The tax texts of a cart line and of the line's tax sheet.
namespace orvella::pos {

// (unit price − the per-unit discount kept within 0 and the price) × quantity; missing values 0.
double lineTotal(const sales::SaleCartModel& line);
// The VAT type, in lower case, is "inclusive".
bool isInclusive(const std::optional<QString>& vatType);
// Inside the price when inclusive (amount × rate ÷ (100 + rate)), on top otherwise (× rate ÷ 100).
double lineVat(double lineAmount, const std::optional<tax::VatModel>& vat, const std::optional<QString>& vatType);
// The line shows a tax badge: a tax with a rate above 0 (else "Add Tax").
bool hasRatedTax(const std::optional<tax::VatModel>& vat);

// A rate as the badge writes it: whole rates without decimals ("5"), others as their usual
// decimal text ("2.5").
QString rateText(double rate);
// A half rate of the CGST/SGST split: whole without decimals, else two decimals without their
// trailing zeros ("2.5", "6.25").
QString halfRateText(double rate);

// "VAT 5% (Excl.) • +$10.00": the name (trimmed, "GST" when empty) with " <rate>%" unless it
// already holds "%" or the rate is 0, then "Incl." or "Excl." and the line's VAT.
QString taxBadgeText(const tax::VatModel& vat, double lineAmount, const std::optional<QString>& vatType,
                     const QString& currency);
// One member of a group: "<name> <rate>%: $<share>", the rate falling back to the group's rate
// shared by the members, the share in proportion to the rates (or shared equally).
QString memberTaxText(const tax::SubVat& member, double groupRate, double lineVatAmount, int memberCount,
                      const QString& currency);
// The text under the badge: the members joined by "  |  ", or for a tax without members
// "CGST 9%: $90.00  |  SGST 9%: $90.00".
QString taxBreakdownText(const tax::VatModel& vat, double lineVatAmount, const QString& currency);
// The badge is purple for a tax whose name holds "IGST" (any case), amber otherwise.
bool isIgst(const std::optional<QString>& name);

// A chip of the tax sheet: the name when it holds "%", else the name ("Tax") and " <rate>%".
QString taxChipText(const tax::VatModel& vat);
// A chip is the sheet's choice when it has the same id, or the same name and rate.
bool sameTaxChoice(const tax::VatModel& chip, const std::optional<tax::VatModel>& selection);

} // namespace orvella::pos
