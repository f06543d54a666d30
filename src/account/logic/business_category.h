#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace orvella {

// One business category of the server's list.
struct BusinessCategory
{
    int id = 0;
    QString name;

    // "id" an integer (absent or null: 0), "name" a text (absent or null: ""), "description"
    // a text or null (read and checked, not kept). Another kind, or a value that is not an
    // object, throws JsonError (WrongKind).
    static BusinessCategory fromJson(const Json& json);
};

using BusinessCategoryList = QList<BusinessCategory>;

} // namespace orvella
