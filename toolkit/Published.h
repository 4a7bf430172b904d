#pragma once
// What a form publishes to its window definition: fields that receive the created components, and methods that
// events bind to by name.

#include "Classes.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

enum TCloseAction : int;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
// No key event: the window definitions bind none, so a form that takes keys sets OnKeyDown in its constructor.
using TPublishedMethod = std::variant<TNotifyEvent, TMouseMoveEvent, TCloseEvent, TCloseQueryEvent>;

class TPublisher {
public:
    template <typename Form, typename Component>
    void Field(const std::string& name, Component* Form::*field, Form* form)
    {
        FFields[name] = [form, field](TComponent* component) {
            auto* typed = dynamic_cast<Component*>(component);
            if (typed)
                form->*field = typed;
            return typed != nullptr;
        };
    }

    template <typename Form>
    void Method(const std::string& name, void (Form::*method)(TObject*), Form* form)
    {
        FMethods[name] = TNotifyEvent([form, method](TObject* sender) { (form->*method)(sender); });
    }
    template <typename Form>
    void Method(const std::string& name, void (Form::*method)(TObject*, TShiftState, int, int), Form* form)
    {
        FMethods[name] = TMouseMoveEvent(
            [form, method](TObject* sender, TShiftState shift, int x, int y) { (form->*method)(sender, shift, x, y); });
    }
    template <typename Form>
    void Method(const std::string& name, void (Form::*method)(TObject*, TCloseAction&), Form* form)
    {
        FMethods[name] = TCloseEvent(
            [form, method](TObject* sender, TCloseAction& action) { (form->*method)(sender, action); });
    }
    template <typename Form>
    void Method(const std::string& name, void (Form::*method)(TObject*, bool&), Form* form)
    {
        FMethods[name] = TCloseQueryEvent(
            [form, method](TObject* sender, bool& canClose) { (form->*method)(sender, canClose); });
    }

    // Hands `component` to the field of its name, if the form has one; false when the field's type does not fit.
    bool AssignField(const std::string& name, TComponent* component) const;
    const TPublishedMethod* FindMethod(const std::string& name) const;

private:
    std::map<std::string, std::function<bool(TComponent*)>> FFields;
    std::map<std::string, TPublishedMethod> FMethods;
};
