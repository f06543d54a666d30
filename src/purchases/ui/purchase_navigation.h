#pragma once

#include <QCoroTask>
#include <QString>

#include <any>

class QWidget;

// How the purchase screens move between pages.
namespace orvella::purchases {

// Pushes page, titled title, on the navigator that holds from; without one the page is deleted.
void openPage(QWidget* from, QWidget* page, const QString& title);
// Pushes a named route of the application with its arguments on the nearest navigator that
// knows it (the root navigator for the pages outside the shell) and completes with the page's
// result; empty when no navigator knows the name.
QCoro::Task<std::any> pushNamedRoute(QWidget* from, QString name, std::any arguments);
// Home as the only page: inside the main shell its dashboard section, else the first page of
// the navigator that holds from.
void goHome(QWidget* from);

} // namespace orvella::purchases
