#pragma once

#include <QWidget>

namespace orvella {

// The card of the splash's alert: "No Internet Connection", "Please check your internet
// connection and try again" and the text button "Ok" (object name "noInternetOk").
class NoInternetDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoInternetDialog)
public:
    explicit NoInternetDialog(QWidget* parent = nullptr);

Q_SIGNALS:
    void okPressed();
};

} // namespace orvella
