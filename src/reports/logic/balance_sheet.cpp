/*
 * Turns the server's balance sheet answer into rows with a name and an amount, and derives from
 * them the search result, the average, the sum and the PDF. BalanceSheetModel::fromJson() reads
 * the total and hands the asset list to AssetData::fromJson(), which picks the valuation by the
 * record's source. Two totals exist side by side: the one the server sent, used for the average
 * and the PDF, and the one balanceSheetSum() adds up from the rows it is given. Nothing here
 * forces them to agree.
 */
#include "reports/logic/balance_sheet.h"

#include "core/documents/format/number_format.h"
#include "core/json/lenient.h"
#include "core/json/strict.h"
#include "core/report/report_list_export.h"
#include "reports/logic/report_json.h"

#include <algorithm>

namespace orvella::reports {

namespace {

constexpr std::string_view kAssetRecord = "AssetData";

// The member as text, trimmed and lower-cased; none when absent or null.
std::optional<QString> keyText(JsonView json, std::string_view key)
{
    const JsonView value = json[key];
    if (value.isText()) {
        // The common case without trimming and folding: plain lower-case ASCII letters.
        const std::string_view text = value.text();
        // Text such as "bank" is returned directly, while " Bank " takes the slower path below and
        // also ends as "bank". Empty text is excluded explicitly because all_of() is true for an
        // empty range.
        const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (plain)
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    const std::optional<QString> text = lenient::toText(value);
    if (!text)
        return std::nullopt;
    return text->trimmed().toLower();
}

// An absent number counts as 0, so a product of two figures becomes 0 when either one is missing.
double numberOr0(JsonView json, std::string_view key)
{
    return strict::number(json, key, kAssetRecord).value_or(0.0);
}

// Without a type none of the comparisons match and the amount is 0.
double productAmount(JsonView json, const std::optional<QString>& type)
{
    if (type == u"single" || type == u"variation") {
        const JsonView stocks = json["stocks"];
        if (!stocks.isArray() || stocks.size() == 0)
            return 0;
        // Only the first entry counts, however many the list holds.
        const JsonView first = stocks.at(0);
        // A first entry that isn't an object is an error here, whereas the combo branch below
        // skips such elements. With a price of 12.5 and a stock of 4 the result is 50, whatever
        // later entries say.
        strict::requireObject(first, "stocks");
        return numberOr0(first, "productPurchasePrice") * numberOr0(first, "productStock");
    }
    if (type == u"combo") {
        // Each part adds price times quantity: 30 times 2 and 45 times 1 give 105. A missing or
        // non-array list gives 0.
        const JsonView parts = json["combo_products"];
        double sum = 0;
        if (parts.isArray())
            parts.forEachElement([&](JsonView part) {
                if (part.isObject())
                    sum += numberOr0(part, "purchase_price") * numberOr0(part, "quantity");
            });
        return sum;
    }
    return 0;
}

} // namespace

AssetData AssetData::fromJson(JsonView json)
{
    strict::requireObject(json, kAssetRecord);
    AssetData row;
    row.id = strict::integer(json, "id", kAssetRecord);
    // Any source other than the two below, or none at all, leaves the row with its id, no name and
    // an amount of 0, so it still counts in the average.
    const std::optional<QString> source = keyText(json, "source");
    if (source == u"product") {
        row.name = strict::text(json, "productName", kAssetRecord);
        row.amount = productAmount(json, keyText(json, "product_type"));
    } else if (source == u"bank") {
        const JsonView meta = strict::object(json, "meta", kAssetRecord);
        std::optional<QString> bankName;
        if (!meta.isAbsent())
            bankName = strict::text(meta, "bank_name", kAssetRecord);
        // The fallback name covers both an absent "meta" and a "meta" without a bank name.
        row.name = bankName.value_or(QStringLiteral("Bank Account"));
        row.amount = numberOr0(json, "balance");
    }
    return row;
}

BalanceSheetModel BalanceSheetModel::fromJson(JsonView json)
{
    constexpr std::string_view record = "BalanceSheetModel";
    strict::requireObject(json, record);
    BalanceSheetModel model;
    model.totalAsset = strict::jsonNumber(json, "total_asset", record);
    model.assetDatas = recordList<AssetData>(json, "asset_datas", record);
    return model;
}

double balanceSheetTotal(const BalanceSheetModel& model)
{
    return model.totalAsset ? model.totalAsset->toDouble() : 0.0;
}

QList<AssetData> balanceSheetListed(const BalanceSheetModel& model, const QString& search)
{
    if (search.isEmpty())
        return model.assetDatas;
    QList<AssetData> listed;
    // Only the name is lower-cased here; a search containing capitals would match nothing, so the
    // caller has to lower-case it first.
    for (const AssetData& row : model.assetDatas)
        if (row.name.value_or(QString()).toLower().contains(search))
            listed.append(row);
    return listed;
}

double balanceSheetAverage(const BalanceSheetModel& model)
{
    // Avoids dividing by zero. Otherwise a total of 900 over 4 rows gives 225.
    if (model.assetDatas.isEmpty())
        return 0;
    return balanceSheetTotal(model) / double(model.assetDatas.size());
}

double balanceSheetSum(const QList<AssetData>& rows)
{
    double sum = 0;
    for (const AssetData& row : rows)
        sum += row.amount;
    return sum;
}

ReportPdfSpec balanceSheetPdfSpec(const BalanceSheetModel& model, const std::optional<QDateTime>& start,
                                  const std::optional<QDateTime>& end)
{
    ReportPdfSpec spec = datedReportPdf(QStringLiteral("Balance Sheet"), PeriodLine::ScreenDates, start, end);
    // "Amout" is the document's own header text.
    spec.columns = {{QStringLiteral("Assets"), 5, ReportAlign::Left}, {QStringLiteral("Amout"), 5, ReportAlign::Right}};
    spec.rows.reserve(std::size_t(model.assetDatas.size()));
    for (const AssetData& row : model.assetDatas)
        spec.rows.push_back({row.name.value_or(QString()), formatPointNumber(row.amount, true)});
    // The server's figure is printed as it came, so it can differ from the sum of the rows above
    // it.
    spec.totals = {{QStringLiteral("Total")}, {formatPointNumber(balanceSheetTotal(model), true)}};
    return spec;
}

} // namespace orvella::reports
