#pragma once

#include "catalogue/logic/brand.h"
#include "catalogue/logic/category_model.h"
#include "catalogue/logic/product_model_data.h"
#include "catalogue/logic/rack_data.h"
#include "catalogue/logic/shelf_data.h"
#include "catalogue/logic/unit.h"
#include "catalogue/logic/variation_data.h"

#include <QList>
#include <QString>

// The searches and card texts of the catalogue lists: plain functions, so that tests can drive
// them without a window. Records keep the order the provider holds them in.
namespace orvella::catalogue::filters {

// The name, lower-cased, contains the search text, lower-cased; the text is not trimmed; an
// absent name counts as empty; the empty text keeps everything.
bool nameMatches(const std::optional<QString>& name, const QString& query);

QList<CategoryModel> categories(const QList<CategoryModel>& list, const QString& query);
QList<Brand> brands(const QList<Brand>& list, const QString& query);
QList<Unit> units(const QList<Unit>& list, const QString& query);
QList<product_models::Data> models(const QList<product_models::Data>& list, const QString& query);
// A rack stays when its name or the name of any linked shelf contains the query (case ignored).
QList<RackData> racks(const QList<RackData>& list, const QString& query);
// A shelf stays when its name or its description contains the query (case ignored).
QList<ShelfData> shelves(const QList<ShelfData>& list, const QString& query);
// The query lower-cased and trimmed; a variation stays when its name or its values joined with
// ", " contain it; an empty key keeps all.
QList<VariationData> variations(const QList<VariationData>& list, const QString& query);

// The first two linked shelf names joined with ", ", then " +n" for the further ones; absent
// when the rack has no linked shelves. A shelf without a name shows as "N/A".
std::optional<QString> shelfSummary(const RackData& rack);

// The empty state of a list: `none` when the search text is empty, else
// noMatchPrefix + "\"" + the search text + "\"".
QString emptyText(const QString& query, const QString& noMatchPrefix, const QString& none);

} // namespace orvella::catalogue::filters
