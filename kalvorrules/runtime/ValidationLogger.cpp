#include "kalvorrules/runtime/ValidationLogger.h"

#include "kalvorrules/runtime/EngineInterfaces.h"

#include <chrono>

namespace kalvorrules_48_0 {

void ValidationLogger::regelNichtAusgewertet(const std::string& regelKey, const std::string& grund) const {
    if (!isInfoEnabled()) {
        return;
    }
    logger_->debug("Regel <" + regelKey + "> wird nicht ausgewertet. " + grund);
}

void ValidationLogger::regelFeuert(const std::string& regelKey, const IIdentifier& id, IDaten* daten) const {
    if (!isInfoEnabled()) {
        return;
    }
    const std::string kennung = daten != nullptr ? daten->toKennungstext(id) : std::string();
    logger_->debug("Regel '" + regelKey + "' feuert fuer '" + kennung + "'");
}

void ValidationLogger::regelGeprueft(const std::string& regelKey) const {
    if (!isInfoEnabled()) {
        return;
    }
    logger_->info("Regel '" + regelKey + "' wird geprueft.");
}

void ValidationLogger::debug(const std::string& text) const {
    if (logger_ != nullptr) {
        logger_->debug(text);
    }
}

void ValidationLogger::info(const std::string& text) const {
    if (logger_ != nullptr) {
        logger_->info(text);
    }
}

void ValidationLogger::trace(const std::string& text) const {
    if (logger_ != nullptr) {
        logger_->trace(text);
    }
}

void ValidationLogger::error(const std::string& text) const {
    if (logger_ != nullptr) {
        logger_->error(text);
    }
}

void ValidationLogger::fatal(const std::string& text) const {
    if (logger_ != nullptr) {
        logger_->fatal(text);
    }
}

void ValidationLogger::warn(const std::string& text) const {
    if (logger_ != nullptr) {
        logger_->warn(text);
    }
}

bool ValidationLogger::isTraceEnabled() const { return logger_ != nullptr && logger_->isTraceEnabled(); }
bool ValidationLogger::isInfoEnabled() const { return logger_ != nullptr && logger_->isInfoEnabled(); }
bool ValidationLogger::isDebugEnabled() const { return logger_ != nullptr && logger_->isDebugEnabled(); }
bool ValidationLogger::isWarnEnabled() const { return logger_ != nullptr && logger_->isWarnEnabled(); }
bool ValidationLogger::isErrorEnabled() const { return logger_ != nullptr && logger_->isErrorEnabled(); }
bool ValidationLogger::isFatalEnabled() const { return logger_ != nullptr && logger_->isFatalEnabled(); }

std::int64_t ValidationLogger::startZeit() const { return isInfoEnabled() ? uhr_() : 0; }

void ValidationLogger::logZeit(const std::string& text, std::int64_t start) const {
    if (!isInfoEnabled()) {
        return;
    }
    logger_->info(text + ": " + std::to_string(mikrosekundenSeit(start)) + " microsec");
}

void ValidationLogger::logRegelZeit(const std::string& zeitKey, std::int32_t instanz, std::int64_t start) const {
    if (!isInfoEnabled()) {
        return;
    }
    std::string text = zeitKey;
    if (instanz != 1) {
        text += "(" + std::to_string(instanz) + ")";
    }
    text += ": " + std::to_string(mikrosekundenSeit(start)) + " microsec";
    logger_->info(text);
}

std::int64_t ValidationLogger::monotoneNanosekunden() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int32_t ValidationLogger::mikrosekundenSeit(std::int64_t start) const {
    // Integer division truncates toward zero; the result is narrowed to 32 bits.
    return static_cast<std::int32_t>((uhr_() - start) / 1000);
}

}  // namespace kalvorrules_48_0
