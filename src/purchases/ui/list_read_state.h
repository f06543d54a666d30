#pragma once

#include "core/state/async_value.h"
#include "core/widgets/retry_panel.h"

#include <QStackedWidget>
#include <QString>

#include <functional>

class QWidget;

namespace orvella::purchases {

// The stack of a list's read, named prefix + "Area": its loading page (prefix + "Loading"),
// then its failed page, a retry panel (prefix + "Error") whose retry calls retry. The caller
// adds the list's own pages after them.
struct ListReadArea {
    QStackedWidget* area = nullptr;
    RetryPanel* error = nullptr;
};
ListReadArea listReadArea(const QString& prefix, QWidget* parent, std::function<void()> retry);

// Shows on area the state of a list's read that has nothing to show: its failure in error (the
// failed page), which replaces a list read before, or its wait (the loading page). True once the
// read holds a list, which the caller then shows.
template <class T>
bool showListRead(const state::AsyncValue<T>& read, QStackedWidget* area, RetryPanel* error, int failedPage,
    int loadingPage)
{
    if (read.hasError()) {
        error->setText(read.errorMessage());
        area->setCurrentIndex(failedPage);
        return false;
    }
    if (!read.hasValue()) {
        area->setCurrentIndex(loadingPage);
        return false;
    }
    return true;
}

} // namespace orvella::purchases
