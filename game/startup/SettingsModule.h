#pragma once

#include "runtime/core/Event.h"
#include "runtime/platform/PlayerPrefs.h"

#include <string>
#include <utility>

// One player setting kept in the stored preferences under _id. Every set writes the store, flushes
// it and notifies, also when the value is unchanged.
template <class T> class SettingsModule
{
public:
    SettingsModule(std::string id, T defaultValue) : _id(std::move(id)), _defaultValue(defaultValue) {}
    virtual ~SettingsModule() = default;
    SettingsModule(const SettingsModule&) = delete;
    SettingsModule& operator=(const SettingsModule&) = delete;

    void InitializeValue() { SetValue(IsSaved() ? Load() : _defaultValue); }

    const T& Value() const { return _value; }
    void SetValue(T value)
    {
        _value = value;
        Save(_value);
        OnValueChanged.Raise(_value);
    }

    virtual bool IsSaved() const;
    virtual T Load() const = 0;
    virtual void Save(const T& value) = 0;

    const std::string& Id() const { return _id; }
    const T& DefaultValue() const { return _defaultValue; }

    Runtime::Event<T> OnValueChanged;

protected:
    std::string _id;
    T _value{};
    T _defaultValue;
};

template <class T> bool SettingsModule<T>::IsSaved() const
{
    return Runtime::PlayerPrefs::Default().HasKey(_id);
}
