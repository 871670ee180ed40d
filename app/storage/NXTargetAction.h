#pragma once

#include <any>
#include <type_traits>

// A stored call of a method on an object that it does not own, with an optional argument that it does.
// `create<&Class::method>(object)` stores a method taking no argument or one `const std::any&`; the
// method's result comes back as std::any (empty for void methods and for calls that cannot be made).
class NXTargetAction
{
public:
    using Action = std::any (*)(void* target, const std::any* argument);

    static NXTargetAction empty() { return {}; }
    template <auto Method, typename Target> static NXTargetAction create(Target* target)
    {
        NXTargetAction a;
        a.setTarget(target, &call<Method, Target>);
        return a;
    }
    template <auto Method, typename Target> static NXTargetAction create(Target* target, std::any argument)
    {
        NXTargetAction a;
        a.setTarget(target, &call<Method, Target>, std::move(argument));
        return a;
    }

    void setTarget(void* object, Action method)
    {
        target = object;
        action = method;
        hasArgument = false;
        argument.reset();
    }
    void setTarget(void* object, Action method, std::any value)
    {
        target = object;
        action = method;
        hasArgument = true;
        argument = std::move(value);
    }

    // Nothing when the target or the action is missing.
    std::any performCall() const
    {
        return target != nullptr && action != nullptr ? action(target, hasArgument ? &argument : nullptr) : std::any();
    }
    std::any performCallWithObject(const std::any& object) const
    {
        return target != nullptr && action != nullptr ? action(target, &object) : std::any();
    }
    void dismiss() { argument.reset(); }

    void* target = nullptr;
    Action action = nullptr;
    bool hasArgument = false;
    std::any argument;

private:
    // Calls the method with the argument when it takes one (an absent argument is an empty std::any).
    template <auto Method, typename Target> static std::any call(void* object, const std::any* value)
    {
        auto& self = *static_cast<Target*>(object);
        const std::any none;
        const std::any& given = value != nullptr ? *value : none;
        if constexpr (std::is_invocable_v<decltype(Method), Target&, const std::any&>)
        {
            if constexpr (std::is_void_v<std::invoke_result_t<decltype(Method), Target&, const std::any&>>)
            {
                (self.*Method)(given);
                return {};
            }
            else
                return std::any((self.*Method)(given));
        }
        else if constexpr (std::is_void_v<std::invoke_result_t<decltype(Method), Target&>>)
        {
            (self.*Method)();
            return {};
        }
        else
            return std::any((self.*Method)());
    }
};
