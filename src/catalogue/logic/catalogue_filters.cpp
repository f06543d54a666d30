/*
 * Narrows the catalogue lists to a search text and builds the short texts shown with them. Each
 * list function hands its own test to keep, which copies the matching records in order and leaves
 * the input untouched. Name-only lists share nameMatches; the others also search linked or further
 * fields.
 */
#include "catalogue/logic/catalogue_filters.h"

namespace orvella::catalogue::filters {

namespace {
bool contains(const std::optional<QString>& text, const QString& key)
{
    return text.value_or(QString()).contains(key, Qt::CaseInsensitive);
}

template <typename T, typename Pred> QList<T> keep(const QList<T>& list, Pred pred)
{
    QList<T> out;
    for (const T& record : list) {
        if (pred(record))
            out.append(record);
    }
    return out;
}
} // namespace

bool nameMatches(const std::optional<QString>& name, const QString& query)
{
    // Spaces count: "OS" finds "Bosch", but "bosch " with its trailing space does not.
    return name.value_or(QString()).toLower().contains(query.toLower());
}

QList<CategoryModel> categories(const QList<CategoryModel>& list, const QString& query)
{
    return keep(list, [&](const CategoryModel& r) { return nameMatches(r.categoryName, query); });
}

QList<Brand> brands(const QList<Brand>& list, const QString& query)
{
    return keep(list, [&](const Brand& r) { return nameMatches(r.brandName, query); });
}

QList<Unit> units(const QList<Unit>& list, const QString& query)
{
    return keep(list, [&](const Unit& r) { return nameMatches(r.unitName, query); });
}

QList<product_models::Data> models(const QList<product_models::Data>& list, const QString& query)
{
    return keep(list, [&](const product_models::Data& r) { return nameMatches(r.name, query); });
}

QList<RackData> racks(const QList<RackData>& list, const QString& query)
{
    if (query.isEmpty())
        return list;
    return keep(list, [&](const RackData& rack) {
        if (contains(rack.name, query))
            return true;
        // One matching shelf keeps the whole rack with all its shelves: "top" keeps rack "A1" that
        // holds shelf "Top".
        for (const Shelf& shelf : rack.shelves.value_or(QList<Shelf>())) {
            if (contains(shelf.name, query))
                return true;
        }
        return false;
    });
}

QList<ShelfData> shelves(const QList<ShelfData>& list, const QString& query)
{
    if (query.isEmpty())
        return list;
    return keep(
        list, [&](const ShelfData& s) { return contains(s.name, query) || contains(s.description, query); });
}

QList<VariationData> variations(const QList<VariationData>& list, const QString& query)
{
    // Trimmed before the empty test, so a query of spaces alone keeps every variation.
    const QString key = query.toLower().trimmed();
    if (key.isEmpty())
        return list;
    return keep(list, [&](const VariationData& v) {
        return v.name.value_or(QString()).toLower().contains(key)
            || v.values.value_or(QStringList()).join(QStringLiteral(", ")).toLower().contains(key);
    });
}

std::optional<QString> shelfSummary(const RackData& rack)
{
    if (!rack.shelves || rack.shelves->isEmpty())
        return std::nullopt;
    QStringList names;
    // Stops at two names, or sooner for a rack with one shelf.
    for (qsizetype i = 0; i < rack.shelves->size() && i < 2; ++i)
        names.append(rack.shelves->at(i).name.value_or(QStringLiteral("N/A")));
    QString summary = names.join(QStringLiteral(", "));
    // Shelves A, B, C and D give "A, B +2"; exactly two give "A, B" with no count.
    if (rack.shelves->size() > 2)
        summary += QStringLiteral(" +") + QString::number(rack.shelves->size() - 2);
    return summary;
}

QString emptyText(const QString& query, const QString& noMatchPrefix, const QString& none)
{
    // The query is tested and quoted untrimmed, so spaces alone give the no-match text.
    return query.isEmpty() ? none : noMatchPrefix + u'"' + query + u'"';
}

} // namespace orvella::catalogue::filters
