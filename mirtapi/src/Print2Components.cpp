#include <ostream>
#include <string_view>

#include "mirtapi/plugin2/Factories.h"
#include "mirtapi/print2/Components.h"
#include "mirtapi/print2/PrintEngine.h"

namespace mirt {
namespace print2 {

ObjectAllocatorBase::~ObjectAllocatorBase() = default;
void ObjectAllocatorBase::initInstance(BaseObject*) {}

ObjectFactory::ObjectFactory() = default;
ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::dump(std::ostream& out) const {
    out << "ObjectFactory[";
    bool first = true;
    for (const auto& entry : allocators_) {
        out << (first ? "" : ", ") << entry.first;
        first = false;
    }
    out << ']';
}

bool ObjectFactory::hasClass(const std::string& name) const { return allocators_.count(name) > 0; }

void ObjectFactory::registerClass(const std::string& name, ObjectAllocatorBase* allocator) {
    if (allocator == nullptr) return;
    allocators_[name].reset(allocator);
}

BaseIntrusivePtr<BaseObject> ObjectFactory::createInstance(const std::string& name) {
    auto it = allocators_.find(name);
    if (it == allocators_.end()) return {};
    BaseIntrusivePtr<BaseObject> instance(it->second->createInstance());
    if (instance) it->second->initInstance(instance.get());
    return instance;
}

namespace formatting {
namespace templates {

FormatTemplate::FormatTemplate(std::string name, std::map<std::string, std::string> attributes)
    : name_(std::move(name)), attributes_(std::move(attributes)) {}
FormatTemplate::~FormatTemplate() = default;

bool FormatTemplate::getAttribute(const std::string& name, std::string& out) const {
    auto it = attributes_.find(name);
    if (it == attributes_.end()) return false;
    out = it->second;
    return true;
}

namespace indexed {
FormatTemplateInstanceAbstract::FormatTemplateInstanceAbstract(BaseIntrusivePtr<FormatTemplate> tmpl)
    : template_(std::move(tmpl)) {}
FormatTemplateInstanceAbstract::~FormatTemplateInstanceAbstract() = default;
}  // namespace indexed
}  // namespace templates

namespace finder {

FormatConditionalAssignmentPredicate::~FormatConditionalAssignmentPredicate() = default;

bool FormatConditionalAssignmentPredicate::getParameter(const std::string& name, std::string& out) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    out = it->second;
    return true;
}

void FormatConditionalAssignmentPredicate::setParameters(std::map<std::string, std::string> parameters) {
    parameters_ = std::move(parameters);
}

}  // namespace finder
}  // namespace formatting

FormatFixationExternalClass::~FormatFixationExternalClass() = default;

bool FormatFixationExternalClass::getDataSetService(FormatState* state,
                                                    BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out) {
    return state != nullptr && state->getService(DataSetServiceMIRTDataImpl::getDataSetServiceName(), out);
}

bool FormatFixationExternalClass::getVariables(FormatState* state, int scope,
                                               BaseIntrusivePtr<FormatStateVariables>& out) {
    return state != nullptr && state->getVariables(out, scope);
}

bool FormatFixationExternalClass::exportDataField(FormatState* state, const std::string& fieldName,
                                                  SimplyTypedMap* exports, const std::string& variableName,
                                                  bool optional, const std::string& prefix) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    BaseIntrusivePtr<DataField> field;
    if (exports != nullptr && getDataSetService(state, service) && service->getDataField(fieldName, field) && field) {
        exports->setStringVariable(variableName, prefix + field->getWert());
        return true;
    }
    if (!optional) {
        if (auto loggerFactory = plugin2::iface::getFactory<plugin2::iface::kFactoryLogger>()) {
            if (plugin2::iface::IHostLogger* logger = loggerFactory())
                logger->log(
                    3, "Feld " + fieldName + " nicht vorhanden - Variable " + variableName + " wird nicht exportiert");
        }
    }
    return false;
}

XMLConfigComponent::~XMLConfigComponent() = default;

void XMLConfigComponent::setConfiguration(const SimplyTypedMap& configuration) { getConfiguration() = configuration; }

SimplyTypedMap& XMLConfigComponent::getConfiguration() {
    if (!configuration_) configuration_.reset(new SimplyTypedMap);
    return *configuration_;
}

IteratorAttendant::~IteratorAttendant() = default;

IPrintEngine::~IPrintEngine() = default;

PrintException::PrintException(const std::string& message, const std::string& sourceFile, int sourceLine) {
    initMessage(message, sourceFile, sourceLine);
}

PrintException::~PrintException() = default;

const char* PrintException::what() const noexcept { return message_.c_str(); }

std::string PrintException::getExceptionStack() const {
    return message_ + " (" + sourceFile_ + ":" + std::to_string(sourceLine_) + ")";
}

void PrintException::initMessage(const std::string& message, const std::string& sourceFile, int sourceLine) {
    message_ = message;
    sourceFile_ = sourceFile;
    sourceLine_ = sourceLine;
}

#define MIRT_PRINT_NAME(getter, text)     \
    const std::string& getter() {         \
        static const std::string s(text); \
        return s;                         \
    }
MIRT_PRINT_NAME(getMIRTPRINT2_CONTEXT_PRINT_MODE, "mirtprint2.context.druckmodus")
MIRT_PRINT_NAME(getContext_KEY_LETZTER_SB, "context.letzterSachbereich")
MIRT_PRINT_NAME(getPrintOutput_VAR_FIELD_WOBIMARKIERUNG, "feld.wobimarkierung")
MIRT_PRINT_NAME(getPrintOutput_VAR_FIELD_VALUE, "feld.wert")
MIRT_PRINT_NAME(getPrintOutput_VAR_FIELD_SBKEY, "feld.sbkey")
MIRT_PRINT_NAME(getPrintOutput_VAR_FIELD_SB, "feld.sb")
MIRT_PRINT_NAME(getPrintOutput_VAR_FIELD_KZ, "feld.kz")
MIRT_PRINT_NAME(getPrintOutput_VAR_FIELD_KZVALUE, "feld.kzwert")
#undef MIRT_PRINT_NAME

void PrintUtil_splitStringX(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    out.clear();
    const char* ws = " \t\r\n";
    // Searches only within the piece: a text of many blank pieces stays linear.
    auto add = [&](std::size_t begin, std::size_t end) {
        const std::string_view piece = std::string_view(text).substr(begin, end - begin);
        const std::size_t b = piece.find_first_not_of(ws);
        if (b == std::string_view::npos) return;
        out.emplace_back(piece.substr(b, piece.find_last_not_of(ws) - b + 1));
    };
    if (separator.empty()) {
        add(0, text.size());
        return;
    }
    std::size_t begin = 0;
    for (std::size_t pos; (pos = text.find(separator, begin)) != std::string::npos; begin = pos + separator.size())
        add(begin, pos);
    add(begin, text.size());
}

}  // namespace print2
}  // namespace mirt
