#include "kalvorrules/meta/DatumHilfen.h"

#include "kalvorrules/meta/StringHelper.h"

#include <boost/lexical_cast.hpp>

#include <exception>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace gr = boost::gregorian;

gr::date bildeKalenderdatum(unsigned jahr, unsigned monat, unsigned tag)
{
    // The calendar's range errors derive from std::out_of_range; the engine's
    // callers handle std::runtime_error, so they are raised as that. Day,
    // month and year are tested in this order.
    try {
        const gr::greg_day t(static_cast<unsigned short>(tag > 0xFFFFu ? 0u : tag));
        const gr::greg_month m(static_cast<unsigned short>(monat > 0xFFFFu ? 0u : monat));
        const gr::greg_year j(static_cast<unsigned short>(jahr > 0xFFFFu ? 0u : jahr));
        return gr::date(j, m, t);
    } catch (const std::out_of_range& e) {
        throw std::runtime_error(e.what());
    }
}

unsigned tageImMonat(std::int64_t jahr, unsigned monat)
{
    static constexpr unsigned kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12) {
        return 0;
    }
    const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return monat == 2 && schaltjahr ? 29 : kTage[monat - 1];
}

gr::date getMonatsende(const gr::date& datum)
{
    if (datum.is_special()) {
        return datum;
    }
    const auto ymd = datum.year_month_day();
    return bildeKalenderdatum(ymd.year, ymd.month, tageImMonat(ymd.year, ymd.month));
}

int isSchaltjahr(std::int32_t jahr)
{
    return (jahr % 4 == 0 ? 1 : 0) - (jahr % 100 == 0 ? 1 : 0) + (jahr % 400 == 0 ? 1 : 0);
}

std::size_t findeDatumsmuster(const std::string& layout, const std::string& muster)
{
    if (muster != "dd" && muster != "MM" && muster != "yy" && muster != "yyyy") {
        throw std::exception();
    }
    return layout.find(muster);
}

int leseZahlAusText(const std::string& text, std::size_t position, std::size_t breite)
{
    if (position == std::string::npos || position > text.size() || breite > text.size() - position) {
        return -1;
    }
    return boost::lexical_cast<int>(text.substr(position, breite));
}

std::string getMonatsmuster(bool nullenOptional)
{
    return nullenOptional ? "M" : "MM";
}

std::string getTagesmuster(bool nullenOptional)
{
    return nullenOptional ? "d" : "dd";
}

std::string kuerzeFormat(const std::string& format)
{
    return replaceAll(replaceAll(format, "dd", "d"), "MM", "M");
}

std::string verlaengereFormat(const std::string& format)
{
    std::string ergebnis = format;
    if (ergebnis.find("dd") == std::string::npos) {
        ergebnis = replaceAll(ergebnis, "d", "dd");
    }
    if (ergebnis.find("MM") == std::string::npos) {
        ergebnis = replaceAll(ergebnis, "M", "MM");
    }
    return ergebnis;
}

} // namespace kalvorrules_48_0
