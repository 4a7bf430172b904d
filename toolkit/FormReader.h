#pragma once
// Builds a form from its window definition: components created by class name, settings applied through each class's
// SetProperty, events bound to the form's published methods, references resolved when reading ends.

#include "ComponentStream.h"
#include "Published.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class TComponent;
class TControl;
class TFont;
class TForm;

class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TComponentFactory = TControl* (*)(TComponent* owner);
// Makes a class known to window definitions.
void RegisterClass(const std::string& className, TComponentFactory factory);

template <typename Control>
struct TRegisterClass {
    explicit TRegisterClass(const char* className)
    {
        RegisterClass(className, [](TComponent* owner) -> TControl* { return new Control(owner); });
    }
};

class TReader {
public:
    TReader(TForm& root, TPublisher& publisher);

    // Binds an event setting to the published method it names.
    template <typename Event>
    Event Method(const DfmProperty& property) const
    {
        const TPublishedMethod* method = FindMethod(property);
        if (const Event* event = std::get_if<Event>(method))
            return *event;
        throw EReadError("Method " + Ident(property) + " does not fit event " + property.Name);
    }
    // Resolves a component reference once every component exists.
    void Reference(const DfmProperty& property, std::function<void(TComponent*)> assign);

    static int64_t Integer(const DfmProperty& property);
    static bool Boolean(const DfmProperty& property);
    // A text, widened from the ANSI code page that definitions store texts in.
    static std::wstring String(const DfmProperty& property);
    static std::string Ident(const DfmProperty& property);
    static const DfmBinary& Binary(const DfmProperty& property);
    static unsigned Set(const DfmProperty& property, std::initializer_list<std::pair<const char*, unsigned>> members);
    static int Enum(const DfmProperty& property, std::initializer_list<std::pair<const char*, int>> values);
    static int32_t Color(const DfmProperty& property);  // a colour name or a number
    static int Charset(const DfmProperty& property);
    // Takes a "Font.Name", "Font.Height", "Font.Color", "Font.Charset" or "Font.Style" setting into `font`;
    // false for any other setting.
    static bool FontProperty(TFont& font, const DfmProperty& property);

private:
    friend void LoadForm(TForm& form, const DfmObject& definition);
    TForm& FRoot;
    TPublisher& FPublisher;
    std::vector<std::pair<std::string, std::function<void(TComponent*)>>> FReferences;
    const TPublishedMethod* FindMethod(const DfmProperty& property) const;
    void ResolveReferences();
};

// Reads `definition` into `form` and runs the loaded notifications (the form's, then its components' in order).
void LoadForm(TForm& form, const DfmObject& definition);
