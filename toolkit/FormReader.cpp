/*
 * Turns a parsed window definition into a live form. LoadForm checks the class, publishes the
 * form's fields and methods, and applies the form's settings. For each child it takes a factory
 * from the class registry, binds the new control to the form's field of the same name, parents it
 * and applies its settings through SetProperty with a shared TReader. References between
 * components are collected while reading and resolved once every component exists. Loading flags
 * are cleared and the Loaded notifications run last. Any mismatch throws EReadError.
 */
#include "FormReader.h"

#include "ExtCtrls.h"
#include "Forms.h"
#include "Text.h"

#include <windows.h>

#include <map>

namespace {

// A function-local static is built on its first call, so registrations made by static objects in
// other files find it constructed whatever order they run in.
std::map<std::string, TComponentFactory>& Registry()
{
    // The toolkit's own controls are known even to a program whose code never names them (a static library's
    // self-registering file would not be linked then); other classes register themselves.
    static std::map<std::string, TComponentFactory> classes{
        {"TImage", [](TComponent* owner) -> TControl* { return new TImage(owner); }}};
    return classes;
}

template <typename Value>
const Value& As(const DfmProperty& property, const char* kind)
{
    // The value must hold exactly this alternative: an integer is not accepted where a string is
    // asked for.
    if (const Value* value = std::get_if<Value>(&property.Value))
        return *value;
    throw EReadError("Invalid property value: " + property.Name + " must be " + kind);
}

void SetProperties(TControl& control, const DfmObject& definition, TReader& reader)
{
    // The first setting a control does not know stops loading, with an error naming the object and
    // the setting.
    for (const DfmProperty& property : definition.Properties)
        if (!control.SetProperty(property, reader))
            throw EReadError("Error reading " + definition.Name + "." + property.Name + ": Property " +
                             property.Name + " does not exist");
}

} // namespace

void RegisterClass(const std::string& className, TComponentFactory factory)
{
    // A name registered again replaces its earlier factory.
    Registry()[className] = factory;
}

TReader::TReader(TForm& root, TPublisher& publisher)
    : FRoot(root), FPublisher(publisher)
{
}

const TPublishedMethod* TReader::FindMethod(const DfmProperty& property) const
{
    const std::string name = Ident(property);
    const TPublishedMethod* method = FPublisher.FindMethod(name);
    if (!method)
        throw EReadError("Error reading " + property.Name + ": Invalid property value: method " + name +
                         " does not exist");
    return method;
}

void TReader::Reference(const DfmProperty& property, std::function<void(TComponent*)> assign)
{
    // Only the name is kept for now, since the component may come later in the definition.
    FReferences.emplace_back(Ident(property), std::move(assign));
}

void TReader::ResolveReferences()
{
    for (auto& [name, assign] : FReferences) {
        // A name equal to the form's own refers to the form; any other name is looked up among its
        // components.
        TComponent* component = name == FRoot.Name() ? &FRoot : FRoot.FindComponent(name);
        if (!component)
            throw EReadError("Unresolved reference to component " + name);
        assign(component);
    }
    // Cleared, so a second call assigns nothing again.
    FReferences.clear();
}

int64_t TReader::Integer(const DfmProperty& property)
{
    return As<int64_t>(property, "an integer");
}

bool TReader::Boolean(const DfmProperty& property)
{
    return As<bool>(property, "True or False");
}

std::wstring TReader::String(const DfmProperty& property)
{
    return AnsiToWide(As<std::string>(property, "a string"));
}

std::string TReader::Ident(const DfmProperty& property)
{
    return As<DfmIdent>(property, "a name").Name;
}

const DfmBinary& TReader::Binary(const DfmProperty& property)
{
    return As<DfmBinary>(property, "binary data");
}

unsigned TReader::Set(const DfmProperty& property,
                      std::initializer_list<std::pair<const char*, unsigned>> members)
{
    unsigned result = 0;
    // Example: [fsBold, fsItalic] with the font's members gives fsBold | fsItalic; an empty set
    // gives 0, and a name that is not listed throws.
    for (const std::string& member : As<DfmSet>(property, "a set").Members) {
        bool known = false;
        for (const auto& [name, bit] : members)
            if (member == name) {
                result |= bit;
                known = true;
            }
        if (!known)
            throw EReadError("Invalid property value: " + member + " in " + property.Name);
    }
    return result;
}

int TReader::Enum(const DfmProperty& property, std::initializer_list<std::pair<const char*, int>> values)
{
    const std::string name = Ident(property);
    for (const auto& [text, value] : values)
        if (name == text)
            return value;
    throw EReadError("Invalid property value: " + name + " for " + property.Name);
}

int32_t TReader::Color(const DfmProperty& property)
{
    // A number is taken as it is, narrowed to 32 bits; a name must be one of the six listed.
    if (std::holds_alternative<int64_t>(property.Value))
        return static_cast<int32_t>(Integer(property));
    return Enum(property, {{"clBlack", clBlack}, {"clWhite", clWhite}, {"clOlive", clOlive},
                           {"clWindow", clWindow}, {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}});
}

int TReader::Charset(const DfmProperty& property)
{
    if (std::holds_alternative<int64_t>(property.Value))
        return static_cast<int>(Integer(property));
    return Enum(property, {{"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"ANSI_CHARSET", ANSI_CHARSET},
                           {"SYMBOL_CHARSET", SYMBOL_CHARSET}});
}

bool TReader::FontProperty(TFont& font, const DfmProperty& property)
{
    const std::string& name = property.Name;
    if (name == "Font.Name")
        font.SetName(String(property));
    else if (name == "Font.Height")
        font.SetHeight(static_cast<int>(Integer(property)));
    else if (name == "Font.Color")
        font.SetColor(Color(property));
    else if (name == "Font.Charset")
        font.SetCharset(Charset(property));
    else if (name == "Font.Style")
        font.SetStyle(Set(property, {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                                     {"fsStrikeOut", fsStrikeOut}}));
    else
        return false;
    return true;
}

void LoadForm(TForm& form, const DfmObject& definition)
{
    if (definition.ClassName != form.ClassName())
        throw EReadError("The definition is of class " + definition.ClassName + ", not " + form.ClassName());
    TPublisher publisher;
    form.Publish(publisher);
    TReader reader(form, publisher);

    form.SetLoading(true);
    form.SetName(definition.Name);
    SetProperties(form, definition, reader);
    std::vector<TControl*> loaded;
    for (const DfmObject& child : definition.Children) {
        const auto factory = Registry().find(child.ClassName);
        if (factory == Registry().end())
            throw EReadError("Class " + child.ClassName + " not found");
        // Every control is parented directly to the form, so a child that holds children of its
        // own is refused.
        if (!child.Children.empty())
            throw EReadError(child.Name + " cannot hold other components");
        TControl* control = factory->second(&form);
        control->SetLoading(true);
        control->SetName(child.Name);
        if (!publisher.AssignField(child.Name, control))
            throw EReadError("Field " + child.Name + " is not of class " + child.ClassName);
        control->SetParent(&form);
        SetProperties(*control, child, reader);
        loaded.push_back(control);
    }
    // Resolved after all children exist, so a setting may name a component that is defined after
    // it.
    reader.ResolveReferences();

    // All loading flags are cleared before any Loaded runs, so each notification finds every other
    // component out of loading.
    form.SetLoading(false);
    for (TControl* control : loaded)
        control->SetLoading(false);
    form.Loaded();
    for (TControl* control : loaded)
        control->Loaded();
}
