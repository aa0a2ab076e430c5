#include <hpdf.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string_view>

#include "mirthost/print/Pdf.h"

namespace mirthost {
namespace print {

namespace {

constexpr double kPunktProMm = 72.0 / 25.4;

// Code points of the bytes 0x80 to 0x9F of Windows-1252 (0: unassigned).
constexpr std::uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toByte(std::uint32_t cp) {
    if (cp == '\t' || cp == '\n' || cp == '\r') return ' ';
    if (cp < 0x20 || cp == 0x7F) return 0;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

void setColour(HPDF_Page page, Farbe farbe) {
    switch (farbe) {
        case Farbe::kRot:
            HPDF_Page_SetRGBFill(page, 0.8f, 0, 0);
            HPDF_Page_SetRGBStroke(page, 0.8f, 0, 0);
            break;
        case Farbe::kGrau:
            HPDF_Page_SetRGBFill(page, 0.9f, 0.9f, 0.9f);
            HPDF_Page_SetRGBStroke(page, 0.9f, 0.9f, 0.9f);
            break;
        default:
            HPDF_Page_SetRGBFill(page, 0, 0, 0);
            HPDF_Page_SetRGBStroke(page, 0, 0, 0);
            break;
    }
}

// Decodes UTF-8 and hands each Windows-1252 byte of the text to emit, in order.
template <class Emit>
void forEachWinAnsiByte(std::string_view utf8, Emit&& emit) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp;
        std::size_t len;
        if (!utf8Zeichen(utf8, i, cp, len)) {
            emit('?');
            ++i;
            continue;
        }
        if (char c = toByte(cp)) emit(c);
        i += len;
    }
}

}  // namespace

bool utf8Zeichen(std::string_view text, std::size_t i, std::uint32_t& cp, std::size_t& len) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char b = s[i];
    if (b < 0x80) {
        cp = b;
        len = 1;
        return true;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        cp = b & 0x1F;
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        cp = b & 0x0F;
        len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
        cp = b & 0x07;
        len = 4;
    } else {
        return false;
    }
    if (i + len > text.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are invalid.
    return !((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
             (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)));
}

bool zeigbar(std::uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return false;
    return cp == '?' || toByte(cp) != '?';
}

std::string toWinAnsi(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    forEachWinAnsiByte(utf8, [&out](char c) { out += c; });
    return out;
}

void PdfDocument::onError(unsigned long error, unsigned long detail, void* self) {
    // The end of the output stream is reported through the error handler too.
    if (error == HPDF_STREAM_EOF) return;
    auto* d = static_cast<PdfDocument*>(self);
    if (d->error_ == 0) d->error_ = error;
    // An allocation of the library's own or of its compression failed (an
    // error of a step names the failure beneath it as its detail).
    if (error == HPDF_FAILD_TO_ALLOC_MEM || detail == HPDF_FAILD_TO_ALLOC_MEM ||
        (error == HPDF_ZLIB_ERROR && detail == static_cast<HPDF_STATUS>(Z_MEM_ERROR)))
        d->speicherFehlt_ = true;
}

namespace {

// The library allocates through operator new, so that a limit of it (and
// the host's note of a failed allocation) holds for the PDF too.
void* haruBelege(HPDF_UINT groesse) { return ::operator new(groesse, std::nothrow); }
void haruGibFrei(void* p) { ::operator delete(p); }

}  // namespace

PdfDocument::PdfDocument() {
    doc_ = HPDF_NewEx(reinterpret_cast<HPDF_Error_Handler>(&PdfDocument::onError), haruBelege, haruGibFrei, 0, this);
    if (doc_ == nullptr) {
        error_ = HPDF_FAILD_TO_ALLOC_MEM;
        speicherFehlt_ = true;
        return;
    }
    HPDF_SetCompressionMode(static_cast<HPDF_Doc>(doc_), HPDF_COMP_ALL);
    regular_ = HPDF_GetFont(static_cast<HPDF_Doc>(doc_), "Helvetica", "WinAnsiEncoding");
    bold_ = HPDF_GetFont(static_cast<HPDF_Doc>(doc_), "Helvetica-Bold", "WinAnsiEncoding");
}

PdfDocument::~PdfDocument() {
    if (doc_ != nullptr) HPDF_Free(static_cast<HPDF_Doc>(doc_));
}

void* PdfDocument::font(bool fett) const { return fett ? bold_ : regular_; }

void PdfDocument::addPage() {
    if (doc_ == nullptr) return;
    HPDF_Page page = HPDF_AddPage(static_cast<HPDF_Doc>(doc_));
    if (page == nullptr) return;
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    pages_.push_back(page);
    current_ = static_cast<int>(pages_.size()) - 1;
}

void PdfDocument::selectPage(int index) {
    if (index >= 0 && index < pageCount()) current_ = index;
}

double PdfDocument::textBreite(const std::string& utf8, const TextStil& stil) const {
    // The font units summed in pieces, each far below the wrap-around of a
    // units sum and the PDF library's limit on a text it measures, so that a
    // text of any length has its width (a text of one piece is measured as
    // the library measures it).
    constexpr std::size_t kStueck = 1 << 16;
    double summe = 0;
    std::string_view rest(utf8);
    while (!rest.empty()) {
        std::size_t n = std::min(kStueck, rest.size());
        while (n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
        summe += breiteAusEinheiten(einheiten(rest.substr(0, n), stil.fett), stil);
        rest.remove_prefix(n);
    }
    return summe;
}

const std::uint32_t* PdfDocument::breiten(bool fett) const {
    auto& tabelle = fett ? breitenFett_ : breitenNormal_;
    if (!tabelle) {
        tabelle = std::make_unique<std::uint32_t[]>(256);
        if (auto f = static_cast<HPDF_Font>(font(fett))) {
            for (int b = 1; b < 256; ++b) {
                const auto byte = static_cast<HPDF_BYTE>(b);
                tabelle[static_cast<std::size_t>(b)] = HPDF_Font_TextWidth(f, &byte, 1).width;
            }
        }
    }
    return tabelle.get();
}

std::uint32_t PdfDocument::einheiten(std::string_view utf8, bool fett) const {
    const std::uint32_t* tabelle = breiten(fett);
    std::uint32_t summe = 0;
    forEachWinAnsiByte(utf8, [&](char c) { summe += tabelle[static_cast<unsigned char>(c)]; });
    return summe;
}

double PdfDocument::breiteAusEinheiten(std::uint32_t einheiten, const TextStil& stil) const {
    if (font(stil.fett) == nullptr) return 0;
    return einheiten * stil.fontgroesse / 1000.0 / kPunktProMm;
}

std::vector<std::string> PdfDocument::umbrechen(const std::string& text, double breite, const TextStil& s) const {
    // Widths are summed in font units piece by piece (a word, a blank, a
    // character), so each byte of the text is measured once however long the
    // text and its lines are; the sum of the pieces is the width of the whole.
    auto fits = [&](std::uint32_t einheiten) { return breiteAusEinheiten(einheiten, s) <= breite; };
    const std::uint32_t blank = einheiten(" ", s.fett);
    constexpr std::string_view kLeer = " \t\r\n";
    std::vector<std::string> lines;
    const std::string_view ganz(text);
    std::size_t begin = 0;
    for (;;) {
        const std::size_t nl = ganz.find('\n', begin);
        const std::string_view absatz =
            ganz.substr(begin, nl == std::string_view::npos ? std::string_view::npos : nl - begin);
        std::string line;
        std::uint32_t lineEinheiten = 0;
        // Words are the pieces between blanks without their surrounding white
        // space; empty pieces are no words.
        for (std::size_t von = 0; von <= absatz.size();) {
            std::size_t bis = absatz.find(' ', von);
            if (bis == std::string_view::npos) bis = absatz.size();
            std::string_view wort = absatz.substr(von, bis - von);
            von = bis + 1;
            const std::size_t w0 = wort.find_first_not_of(kLeer);
            if (w0 == std::string_view::npos) continue;
            wort = wort.substr(w0, wort.find_last_not_of(kLeer) - w0 + 1);
            const std::uint32_t wortEinheiten = einheiten(wort, s.fett);
            const std::uint32_t kandidat = line.empty() ? wortEinheiten : lineEinheiten + blank + wortEinheiten;
            if (fits(kandidat)) {
                if (!line.empty()) line += ' ';
                line.append(wort);
                lineEinheiten = kandidat;
                continue;
            }
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lineEinheiten = 0;
            // A word wider than the column is broken between characters.
            for (std::size_t k = 0; k < wort.size();) {
                std::size_t len = 1;
                while (k + len < wort.size() && (static_cast<unsigned char>(wort[k + len]) & 0xC0) == 0x80) ++len;
                const std::string_view zeichen = wort.substr(k, len);
                const std::uint32_t zeichenEinheiten = einheiten(zeichen, s.fett);
                if (!line.empty() && !fits(lineEinheiten + zeichenEinheiten)) {
                    lines.push_back(std::move(line));
                    line.clear();
                    lineEinheiten = 0;
                }
                line.append(zeichen);
                lineEinheiten += zeichenEinheiten;
                k += len;
            }
        }
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
    return lines;
}

// Grey is the colour of marks laid over a whole page (a preview mark): it is
// drawn multiplied with what lies under it, so it tints the white paper and
// leaves every text under it as dark as it is, as if drawn behind it.
void PdfDocument::beginFarbe(void* seite, Farbe farbe) {
    auto page = static_cast<HPDF_Page>(seite);
    if (farbe == Farbe::kGrau) {
        if (multiplizieren_ == nullptr) {
            auto gs = HPDF_CreateExtGState(static_cast<HPDF_Doc>(doc_));
            if (gs != nullptr && HPDF_ExtGState_SetBlendMode(gs, HPDF_BM_MULTIPLY) == HPDF_OK) multiplizieren_ = gs;
        }
        HPDF_Page_GSave(page);
        if (multiplizieren_ != nullptr) HPDF_Page_SetExtGState(page, static_cast<HPDF_ExtGState>(multiplizieren_));
    }
    setColour(page, farbe);
}

void PdfDocument::endeFarbe(void* seite, Farbe farbe) {
    if (farbe == Farbe::kGrau) HPDF_Page_GRestore(static_cast<HPDF_Page>(seite));
}

void PdfDocument::text(double x, double y, const std::string& utf8, const TextStil& stil, double winkel) {
    if (current_ < 0 || font(stil.fett) == nullptr) return;
    const std::string bytes = toWinAnsi(utf8);
    if (bytes.empty()) return;
    auto page = static_cast<HPDF_Page>(pages_[static_cast<std::size_t>(current_)]);
    beginFarbe(page, stil.farbe);
    const double px = x * kPunktProMm;
    const double py = (kHoehe - y) * kPunktProMm - stil.fontgroesse * 0.8;  // baseline below the top edge
    const double rad = winkel * M_PI / 180.0;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, static_cast<HPDF_Font>(font(stil.fett)), static_cast<HPDF_REAL>(stil.fontgroesse));
    HPDF_Page_SetTextMatrix(page, static_cast<HPDF_REAL>(std::cos(rad)), static_cast<HPDF_REAL>(std::sin(rad)),
                            static_cast<HPDF_REAL>(-std::sin(rad)), static_cast<HPDF_REAL>(std::cos(rad)),
                            static_cast<HPDF_REAL>(px), static_cast<HPDF_REAL>(py));
    // The PDF library takes at most 65535 bytes per text: a longer one is
    // shown in pieces, each continuing where the one before ended.
    constexpr std::size_t kStueck = 32768;
    for (std::size_t von = 0; von < bytes.size(); von += kStueck)
        HPDF_Page_ShowText(page, bytes.substr(von, kStueck).c_str());
    HPDF_Page_EndText(page);
    if (stil.unterstrichen && winkel == 0) {
        const double w = textBreite(utf8, stil) * kPunktProMm;
        HPDF_Page_SetLineWidth(page, 0.5f);
        HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(px), static_cast<HPDF_REAL>(py - 1.5));
        HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(px + w), static_cast<HPDF_REAL>(py - 1.5));
        HPDF_Page_Stroke(page);
    }
    endeFarbe(page, stil.farbe);
}

void PdfDocument::rechteck(double x, double y, double breite, double hoehe, Farbe farbe) {
    if (current_ < 0) return;
    auto page = static_cast<HPDF_Page>(pages_[static_cast<std::size_t>(current_)]);
    beginFarbe(page, farbe);
    HPDF_Page_SetLineWidth(page, 0.5f);
    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(x * kPunktProMm),
                        static_cast<HPDF_REAL>((kHoehe - y - hoehe) * kPunktProMm),
                        static_cast<HPDF_REAL>(breite * kPunktProMm), static_cast<HPDF_REAL>(hoehe * kPunktProMm));
    HPDF_Page_Stroke(page);
    endeFarbe(page, farbe);
}

namespace {

// A text of the document information as the library's UTF-8 encoder takes
// it: valid UTF-8 of the Basic Multilingual Plane (what it writes as
// UTF-16BE), any other character or byte U+FFFD; tabs and line ends become
// blanks, other control characters are dropped.
std::string infoText(std::string_view utf8) {
    static constexpr std::string_view kErsatz = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp;
        std::size_t len;
        if (!utf8Zeichen(utf8, i, cp, len)) {
            out += kErsatz;
            ++i;
            continue;
        }
        if (cp == '\t' || cp == '\n' || cp == '\r')
            out += ' ';
        else if (cp > 0xFFFF)
            out += kErsatz;
        else if (cp >= 0x20 && (cp < 0x7F || cp >= 0xA0))
            out.append(utf8, i, len);
        i += len;
    }
    return out;
}

}  // namespace

void PdfDocument::setTitle(const std::string& utf8) {
    if (doc_ == nullptr) return;
    auto doc = static_cast<HPDF_Doc>(doc_);
    // Written as a UTF-16BE text string with its byte-order mark, so that a
    // viewer reads every character as it is, not in PDF's own encoding.
    if (!utf8Kodierung_) {
        if (HPDF_UseUTFEncodings(doc) != HPDF_OK || HPDF_SetCurrentEncoder(doc, "UTF-8") != HPDF_OK) return;
        utf8Kodierung_ = true;
    }
    HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, infoText(utf8).c_str());
}

bool PdfDocument::save(std::string& bytes) {
    if (!ok()) return false;
    auto doc = static_cast<HPDF_Doc>(doc_);
    if (HPDF_SaveToStream(doc) != HPDF_OK) return false;
    bytes.clear();
    bytes.reserve(HPDF_GetStreamSize(doc));
    HPDF_BYTE buffer[65536];
    for (;;) {
        HPDF_UINT32 size = sizeof buffer;
        HPDF_STATUS rc = HPDF_ReadFromStream(doc, buffer, &size);
        bytes.append(reinterpret_cast<const char*>(buffer), size);
        if (rc == HPDF_STREAM_EOF) break;
        if (rc != HPDF_OK) return false;
    }
    HPDF_ResetError(doc);
    return ok();
}

}  // namespace print
}  // namespace mirthost
