#pragma once
// Components: named objects owned by another component, destroyed with it, and told when their definition is loaded.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Held mouse buttons and modifier keys.
using TShiftState = unsigned;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// A pressed key by its virtual-key code.
using TKeyEvent = std::function<void(TObject* Sender, unsigned short Key, TShiftState Shift)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;  // destroys the owned components, newest first
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    TComponent* FindComponent(std::string_view name) const;

    // Called once after the component's settings have been read from its window definition.
    virtual void Loaded();
    bool Loading() const { return FLoading; }
    void SetLoading(bool loading) { FLoading = loading; }

protected:
    // Destroys the owned components, newest first. Owners whose members their components still use on the way out
    // (a form's list of controls) call it before those members go.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::string FName;
    std::vector<TComponent*> FComponents;
    bool FLoading = false;
};
