#pragma once

#include "core/state/async_value.h"

#include <QLabel>
#include <QStackedWidget>

namespace orvella::ui {

// A stack that follows one read holds three pages, in this order: the loading page, the failure
// page (with a label for the read's message) and the page that the read's value rules.
enum ReadPage { ReadLoading, ReadFailed, ReadReady };

// A value at hand (also while it loads again or after a failed reload) shows the page it
// rules; else its error's text in error, or the loading page while it loads.
template <class T> void showReadPage(const state::AsyncValue<T>& value, QStackedWidget* pages, QLabel* error)
{
    if (value.hasValue()) {
        pages->setCurrentIndex(ReadReady);
        return;
    }
    if (value.hasError()) {
        error->setText(value.errorMessage());
        pages->setCurrentIndex(ReadFailed);
        return;
    }
    pages->setCurrentIndex(ReadLoading);
}

} // namespace orvella::ui
