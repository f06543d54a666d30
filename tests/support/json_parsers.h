#pragma once

#include "core/json/json.h"
#include "core/json/json_view.h"

#include <QByteArray>

// Runs check(JsonView root, const char* parser) over body as read by each parser: the
// ordered_json tree of small answers ("tree") and the fast parser of big lists ("fast"). A
// record reader must give the same result, and fail the same way, through both.
template <class F> void forEachParser(const QByteArray& body, F check)
{
    const orvella::Json tree = orvella::parseJson(body);
    check(orvella::JsonView(tree), "tree");
    const orvella::JsonDocument document = orvella::JsonDocument::parse(body);
    check(document.root(), "fast");
}
