/*
 * A screen for choosing an invoice template and printing, sharing or making it the default. The
 * coroutine flows ask m_apiRepo, write the answers into the plain state fields and then call
 * refresh(). HTML and share links are kept in two hashes keyed by template id, so choosing a
 * template again can use what has already arrived. One busy flag per action stops a second print,
 * save or share from starting while the first is under way.
 */
#pragma once

#include "core/runtime/core_fwd.h"
#include "invoices/logic/invoice_api_models.h"
#include "invoices/logic/invoice_api_repo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <QCoroTask>

#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::invoices {

class InvoicePreviewBox;
class InvoiceTemplateRow;

// The invoice format screen: the template list at the left, the preview and the share link of
// the selected template at the right (one scrolling column below 760 px). See
// invoice_format_screens.h.
class InvoiceFormatView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InvoiceFormatView)
public:
    static constexpr int kWideLayoutWidth = 760;

    // Without a saleId the screen still lists templates and can save a default, but loading HTML,
    // printing, sharing and copying return early.
    InvoiceFormatView(AppContext& context, std::optional<qint64> saleId, std::optional<QString> invoiceNumber,
                      QWidget* parent = nullptr);
    ~InvoiceFormatView() override;

    const QString& selectedTemplateId() const { return m_selectedTemplateId; }
    const std::optional<QString>& defaultTemplateId() const { return m_defaultTemplateId; }
    // The link shown, copied and shared now.
    QString shareUrl() const;
    bool isWideLayout() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> fetchInitialData();
    QCoro::Task<void> fetchAllHtml();
    QCoro::Task<void> loadTemplateData(QString id);
    QCoro::Task<void> printSelectedInvoice();
    // Keeps a template's HTML and share link from the server's answer, each when it is not
    // empty; true when a share link was kept.
    bool keepTemplateAnswer(const QString& id, const SingleInvoiceHtmlResponse& answer);
    QCoro::Task<void> saveAsDefault();
    void shareInvoice();
    void copyShareLink();
    void onSelectTemplate(const QString& id);

    InvoiceTemplateItem selectedTemplate() const;
    // 1 stands in when there is no sale, so shareUrl() can still build a link.
    qint64 requestSaleId() const { return m_saleId.value_or(1); }
    void showNotice(bool success, const QString& text);

    void buildPages();
    QWidget* buildLeftPanel();
    QWidget* buildRightPanel();
    void rebuildRows();
    void refresh();
    void arrange(bool wide);

    AppContext& m_context;
    std::optional<qint64> m_saleId;
    std::optional<QString> m_invoiceNumber;
    // showNotice() uses this unchecked, so it must be set before any flow can report.
    std::unique_ptr<crud::LoadingOverlayPort> m_notices;
    InvoiceApiRepo m_apiRepo;

    // True from construction until fetchInitialData() has finished, whether it succeeded or
    // failed.
    bool m_isLoading = true;
    std::optional<QString> m_errorMessage;
    QList<InvoiceTemplateItem> m_templates;
    // By template id; a later answer for the same id replaces the earlier HTML.
    QHash<QString, QString> m_htmlCache;
    // By template id; an entry here makes loadTemplateData() skip its request.
    QHash<QString, QString> m_shareUrls;
    QString m_selectedTemplateId = QStringLiteral("invoice_1");
    // Empty until the settings have been read or a save has succeeded.
    std::optional<QString> m_defaultTemplateId;
    bool m_isSavingDefault = false;
    bool m_isPrinting = false;
    bool m_isSharing = false;
    QString m_previewUrl;

    QStackedWidget* m_pages = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_content = nullptr;
    QScrollArea* m_leftScroll = nullptr;
    QScrollArea* m_rightScroll = nullptr;
    QScrollArea* m_columnScroll = nullptr;
    QWidget* m_leftPanel = nullptr;
    QWidget* m_rightPanel = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<InvoiceTemplateRow*> m_rowWidgets;
    QLabel* m_previewTitle = nullptr;
    InvoicePreviewBox* m_preview = nullptr;
    QLabel* m_nameBadge = nullptr;
    QLabel* m_link = nullptr;
    QPushButton* m_share = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_print = nullptr;
    QWidget* m_buttons = nullptr;
    bool m_wide = true;
};

} // namespace orvella::invoices
