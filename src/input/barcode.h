#pragma once
// The barcode reader of some mapper-16 cartridges: a typed code becomes
// the stream of light and dark entries the mapper plays back
// (mappers/barcode_stream.h).
#include <string>
#include <string_view>
#include <vector>

#include "mappers/barcode_stream.h"

// UPC-A / EAN-8 check digit of digits (values 0-9): three times the digits
// at odd positions (counted from 1) plus those at even positions, then the
// amount that takes the sum to a multiple of ten.
int BarcodeCheckDigit(const std::vector<int>& digits);

// What the barcode dialog runs on OK: keeps the non-blank characters of
// `text`, checks their count against the mode (11 or 7 digits), appends
// the check digit and renders the stream. Returns "" on success, else the
// text of the error message, and then the previous stream is untouched.
std::string EnterBarcode(std::string_view text, bool elevenDigits);
