#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirthost {
namespace print {

// UTF-8 to Windows-1252 for the PDF's base-14 fonts: characters outside that
// code page, and bytes that are no valid UTF-8, become '?'; tabs and line
// ends become blanks, other control characters are dropped.
std::string toWinAnsi(const std::string& utf8);
// Whether the PDF's fonts show that character: Windows-1252 holds it (a
// control character is none they show).
bool zeigbar(std::uint32_t cp);
// The code point and length of the UTF-8 sequence that begins at byte `i`;
// false when no valid one begins there (overlong forms, surrogates and
// values beyond U+10FFFF are invalid).
bool utf8Zeichen(std::string_view text, std::size_t i, std::uint32_t& cp, std::size_t& len);

enum class Farbe { kSchwarz, kRot, kGrau };

struct TextStil {
    double fontgroesse = 9;  // points
    bool fett = false;
    bool unterstrichen = false;
    Farbe farbe = Farbe::kSchwarz;
};

// A4 PDF document drawn in millimetres from the top left corner of a page,
// with the base-14 fonts in WinAnsiEncoding. Texts are given in UTF-8.
class PdfDocument {
public:
    static constexpr double kBreite = 210.0;
    static constexpr double kHoehe = 297.0;

    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // False after any libharu error.
    bool ok() const { return error_ == 0 && doc_ != nullptr; }
    unsigned long errorCode() const { return error_; }
    // Whether the library failed for want of memory.
    bool speicherFehlt() const { return speicherFehlt_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int currentPage() const { return current_; }
    void addPage();
    void selectPage(int index);

    // Width of a text in millimetres.
    double textBreite(const std::string& utf8, const TextStil& stil) const;
    // The same width in two steps, for layouts that measure many pieces of
    // one text: the font's width units of a text (they add up over pieces
    // split between characters or at blanks, modulo 2^32 as in the PDF
    // library) and the millimetres of a sum of units.
    std::uint32_t einheiten(std::string_view utf8, bool fett) const;
    double breiteAusEinheiten(std::uint32_t einheiten, const TextStil& stil) const;
    // The lines of a text in a column of this width (millimetres): each line
    // ends before "\n" or before the word that would overflow it; a word
    // wider than the column is broken between characters. Words are the
    // pieces between blanks without surrounding white space.
    std::vector<std::string> umbrechen(const std::string& text, double breite, const TextStil& stil) const;
    // Draws a text whose top edge is at y; angle in degrees, counter-clockwise.
    void text(double x, double y, const std::string& utf8, const TextStil& stil, double winkel = 0);
    void rechteck(double x, double y, double breite, double hoehe, Farbe farbe = Farbe::kSchwarz);
    // The document's title, every character kept (those beyond the Basic
    // Multilingual Plane and bytes that are no UTF-8 become U+FFFD).
    void setTitle(const std::string& utf8);
    // The document's bytes; false after a libharu error.
    bool save(std::string& bytes);

private:
    static void onError(unsigned long error, unsigned long detail, void* self);
    void* font(bool fett) const;
    // The colour of one drawing, and the graphics state it needs, around it.
    void beginFarbe(void* seite, Farbe farbe);
    void endeFarbe(void* seite, Farbe farbe);
    void* multiplizieren_ = nullptr;
    // Width units of each Windows-1252 byte, read from the font on first use.
    const std::uint32_t* breiten(bool fett) const;
    mutable std::unique_ptr<std::uint32_t[]> breitenNormal_;
    mutable std::unique_ptr<std::uint32_t[]> breitenFett_;
    void* doc_ = nullptr;
    void* regular_ = nullptr;
    void* bold_ = nullptr;
    std::vector<void*> pages_;
    int current_ = -1;
    unsigned long error_ = 0;
    bool speicherFehlt_ = false;
    // The texts of the document information go through the UTF-8 encoder.
    bool utf8Kodierung_ = false;
};

}  // namespace print
}  // namespace mirthost
