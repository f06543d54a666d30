/*
 * Sets up a signed-in window in which invoice pages can be opened, clicked and checked without a
 * real server or printer. The constructor stores the session, wires document feedback to the
 * overlay, installs the services and only then shows the window. Overlay changes, including those
 * caused by document runs, end up as strings in notices, while print attempts leave their asker in
 * chooserAsked.
 */
#pragma once

#include "invoice_fixtures.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/loading_overlay_port.h"
#include "core/documents/document_feedback.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/shell/internet_connection_provider.h"
#include "printing/logic/bluetooth/fakes/fake_printer_transport.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include "../printing/recording_print_feedback.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace orvella::test::invoices {

// The loading overlay as the document runs see it.
class OverlayDocuments final : public DocumentFeedback
{
public:
    // Keeps only a reference, so the overlay must outlive this object; in InvoiceScreen it belongs
    // to the base class, which is built first and destroyed last.
    explicit OverlayDocuments(ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showStatus(const QString& text) override { m_overlay.show(text); }
    void showSuccess(const QString& text) override { m_overlay.showSuccess(text); }
    void showError(const QString& text) override { m_overlay.showError(text); }
    void dismiss() override { m_overlay.dismiss(); }

private:
    ui::LoadingOverlay& m_overlay;
};

// A signed-in window over the fake server whose overlay notices are recorded ("error:…",
// "success:…"), with a receipt printer service on a fake transport: no printer is connected, so
// a print asks the device chooser, which records the widget it was asked from and declines.
struct InvoiceScreen : ScreenWindowFixture
{
    OverlayDocuments documents { overlay };
    fakes::FakePrinterTransport transport { *fakes.clock };
    RecordingFeedback printFeedback;
    QList<QObject*> chooserAsked;
    QStringList notices;

    // With withPrinter false no printer services are installed from here, and chooserAsked stays
    // empty.
    explicit InvoiceScreen(bool withPrinter = true)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        context.documentFeedback = &documents;
        installConnectivityServices(container, registry);
        if (withPrinter) {
            printing::PrinterServices printer;
            printer.transport = &transport;
            printer.clock = fakes.clock;
            printer.preferences = fakes.preferences;
            printer.feedback = &printFeedback;
            // Answers at once without opening a dialog, so a print attempt can't block the test
            // waiting for a choice.
            printer.chooser = [this](printing::ThermalPrinter&, QObject* asker) -> QCoro::Task<bool> {
                chooserAsked.append(asker);
                co_return false;
            };
            printing::installPrinterServices(container, std::move(printer));
        }
        QObject::connect(&overlay, &ui::LoadingOverlay::changed, &overlay, [this] {
            // A change that leaves no notice, such as a dismissal, adds no entry.
            if (const auto notice = overlay.notice()) {
                // Indexed by the numeric value of the notice kind, so the order must match that
                // enum: 0 gives "success:", 1 gives "error:". A new kind needs an entry here, or
                // the lookup runs past the end.
                static const char* kinds[] = { "success:", "error:", "info:", "toast:" };
                const QString entry = QString::fromLatin1(kinds[int(notice->kind)]) + notice->text;
                // Only consecutive repeats are dropped: A, A, B, A is recorded as A, B, A. The
                // same notice shown again after a dismissal is therefore not counted twice.
                if (notices.isEmpty() || notices.last() != entry)
                    notices.append(entry);
            }
        });
        show();
    }

    // Pushes page over a first page named "opener".
    void open(QWidget* page)
    {
        // The opener lies beneath the page under test, so that page has somewhere to return to
        // when it closes.
        [[maybe_unused]] auto first = nav->push(standInPage(QStringLiteral("opener")));
        [[maybe_unused]] auto shown = nav->push(page);
        drainEvents();
    }

    QString text(const QString& name) const
    {
        auto* label = window.findChild<QLabel*>(name);
        // A missing label yields a marker holding its name, so a failed comparison tells which
        // label was absent instead of crashing on null.
        return label ? label->text() : QStringLiteral("<none: %1>").arg(name);
    }
    // Finds hidden widgets too, so true means the widget exists, not that it can be seen.
    bool has(const QString& name) const { return window.findChild<QWidget*>(name) != nullptr; }
    QAbstractButton* button(const QString& name) const { return window.findChild<QAbstractButton*>(name); }

    void click(const QString& name)
    {
        QAbstractButton* b = button(name);
        // A failed QVERIFY marks the test as failed but returns only from click(), so the calling
        // test carries on with its next statement.
        QVERIFY2(b, qPrintable(name));
        QVERIFY(waitUntil([&] { return b->isVisible(); }));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
};

} // namespace orvella::test::invoices
