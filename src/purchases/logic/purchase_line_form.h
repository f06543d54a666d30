#pragma once

#include "core/json/json_number.h"
#include "products/logic/stock.h"
#include "purchases/logic/cart_product_model_purchase.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace orvella::purchases {

// The state and arithmetic of the purchase line sheet, apart from its widgets: the texts of its
// ten fields, the chosen warehouse and batch, the price recalculation, and the line a save
// builds. The sheet never changes the line it was opened with.
//
// The purchase price is shown twice, without and with the product's VAT; the line keeps the
// form that matches its VAT type (isInclusiveVat).
class PurchaseLineForm final {
public:
    enum class Field {
        BatchNo,
        Quantity,
        PurchaseEx, // purchase price without VAT
        PurchaseInc, // purchase price with VAT
        Profit, // the margin in percent
        Sale, // the sale price (MRP)
        Wholesale,
        Dealer,
        MfgDate,
        ExpireDate,
    };
    static constexpr int kFieldCount = 10;

    // Which field changed, for recalculatePrices: the price without VAT or the margin (None),
    // the price with VAT, or the sale price.
    enum class From { None, PurchaseInc, Mrp };

    // The opening texts: the line's numbers as written, the price without VAT taken out of an
    // inclusive price, the price with VAT empty until firstDisplay. stocks: the product's
    // batches offered for choosing (empty when the line edits a cart line or a batch).
    PurchaseLineForm(
        CartProductModelPurchase line, QList<products::Stock> stocks, QLocale locale = QLocale::c());

    const CartProductModelPurchase& line() const { return m_line; }
    const QList<products::Stock>& stocks() const { return m_stocks; }
    bool inclusive() const;

    const QString& text(Field field) const { return m_texts[std::size_t(field)]; }
    void setText(Field field, const QString& text) { m_texts[std::size_t(field)] = text; }

    std::optional<JsonNumber> warehouseId;
    // The chosen batch, an index into stocks().
    std::optional<qsizetype> chosenStock;

    // The set-up of the first display: the price with VAT from the price without it, and the
    // batch (with its warehouse) whose number the line carries.
    void firstDisplay();
    // After a change of a price or the margin: the other price, then the sale price from the
    // margin, or the margin from the sale price (From::Mrp).
    void recalculatePrices(From from = From::None);
    // Takes the batch's number, prices and dates, and works out its margin. The warehouse stays.
    void applyStock(qsizetype index);
    // "XL (B-7)" for a batch with a variant name, else its number, else noBatch.
    QString stockLabel(qsizetype index, const QString& noBatch) const;

    // The message of each field that blocks a save (quantity, the two purchase prices when
    // shown, the sale price: each must be above 0).
    QHash<Field, QString> validate(bool pricesShown) const;
    // The new line from the fields.
    CartProductModelPurchase buildLine() const;

    // A date field's text as the server takes it, "yyyy-MM-dd": an ISO date as sent, a picked
    // date in English order ("12/7/2026") or in the locale's order; empty for an empty text or
    // one that does not read as a date.
    static QString dateFormateChange(const QString& text, const QLocale& locale = QLocale::c());
    // A picked date as the field shows it: "12/7/2026" in English, the locale's numeric order
    // (with a four-digit year) otherwise.
    static QString pickedDateText(QDate date, const QLocale& locale);

private:
    double number(Field field) const;
    double rate() const;

    CartProductModelPurchase m_line;
    QList<products::Stock> m_stocks;
    QLocale m_locale;
    std::array<QString, kFieldCount> m_texts;
};

} // namespace orvella::purchases
