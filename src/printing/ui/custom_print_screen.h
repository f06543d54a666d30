#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace orvella::printing {

// The custom print screen (route "/customPrint"): the user types any text and prints it on
// the receipt printer as a small ticket under the shop's header. "Clear" shows while there is
// text; "Print" shows once the business record is there (a spinner while it loads, its error
// in red if it failed). The text stays after printing.
class CustomPrintScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomPrintScreen)
public:
    explicit CustomPrintScreen(AppContext& context, QWidget* parent = nullptr);
    ~CustomPrintScreen() override;

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    void showBusiness();
    void print();
    QCoro::Task<void> printTicket(QString text);

    AppContext& m_context;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_clear = nullptr;
    QStackedWidget* m_businessArea = nullptr;
    QLabel* m_businessError = nullptr;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_printerWatch;
};

QWidget* makeCustomPrintScreen(AppContext& context, QWidget* parent = nullptr);

} // namespace orvella::printing
