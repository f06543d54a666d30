#pragma once

#include <QString>

class QLabel;
class QStackedWidget;
class QWidget;

namespace orvella::products {

// The first pages of a product or stock screen's stack of read states: the spinner page
// (loadingName) while a read runs, then the page (errorName) with the failure's text in its
// middle. The screen adds its content after them.
struct ReadStates {
    QStackedWidget* stack = nullptr;
    QLabel* errorText = nullptr;
};
ReadStates readStates(const QString& stackName, const QString& loadingName, const QString& errorName,
    QWidget* parent = nullptr);

} // namespace orvella::products
