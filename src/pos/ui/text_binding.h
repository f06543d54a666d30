#pragma once

class QLineEdit;

namespace orvella::state {
class TextController;
} // namespace orvella::state

namespace orvella::pos {

// Keeps a field and a text held by the state equal both ways: what is typed goes to the
// controller, what the state writes shows in the field (the cursor kept where it can be).
void bindText(QLineEdit* field, state::TextController& controller);

} // namespace orvella::pos
