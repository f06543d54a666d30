#pragma once

#include "core/crud/write_feedback.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace orvella {
namespace tax {
class TaxFormFrame;
} // namespace tax
} // namespace orvella

// The steps the single tax form and the tax group form take alike.
namespace orvella::tax::form_save {

// The required name field: "Name *", hint "Enter name", "Tax name is required" when blank.
PosModernTextField* makeNameField(const QString& objectName, QWidget* parent);
// The name field's label and hint in the language of the moment.
void retranslateNameField(PosModernTextField* field);

// Whether the user holds "vats.update" (editing) or "vats.create"; when not, a snack bar says
// "You do not have permission to update tax." or "... to create tax.".
bool mayWrite(QWidget* page, state::ProviderContainer& container, bool editing);

// The frame's Save runs save; its Cancel closes page.
void connectFrame(QWidget* page, TaxFormFrame* frame, std::function<void()> save);

// The feedback of a write from page: its snack bars and the container's loading overlay.
std::shared_ptr<crud::WriteFeedback> pageFeedback(QWidget* page, state::ProviderContainer& container);

// Runs request with the frame busy and the overlay up. Once it has ended the overlay goes;
// if the page is still there, the frame is no longer busy and the page closes when request
// said true, or shows "An error occurred: " + the error's text when it threw.
QCoro::Task<void> runBusySave(QWidget* page, TaxFormFrame* frame,
    std::shared_ptr<crud::WriteFeedback> feedback, std::function<QCoro::Task<bool>()> request);

} // namespace orvella::tax::form_save
