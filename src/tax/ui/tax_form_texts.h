/*
 * Fixed English texts that do not follow the language; they are read with QString::fromLatin1, so
 * they must stay within Latin-1.
 */
#pragma once

// Texts of the two tax forms.
namespace orvella::tax::form_texts {

inline constexpr char kNameRequired[] = "Tax name is required";
inline constexpr char kCreateDenied[] = "You do not have permission to create tax.";
inline constexpr char kUpdateDenied[] = "You do not have permission to update tax.";
// Ends in a space because the error's text is appended directly.
inline constexpr char kErrorOccurred[] = "An error occurred: ";
inline constexpr char kSelectTaxes[] = "Please select taxes";
inline constexpr char kTapToSelect[] = "Tap to select taxes";

} // namespace orvella::tax::form_texts
