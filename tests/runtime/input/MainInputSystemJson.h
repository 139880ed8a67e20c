#pragma once

// The car's action set, as the game ships it.
inline const char* MainInputSystemJson = R"({
    "name": "MainInputSystem",
    "maps": [
        {
            "name": "Gameplay",
            "id": "4f6c7a1e-8a57-4a51-9d84-0d6f3f1f6a10",
            "actions": [
                {"name": "Acceleration", "type": "Value", "id": "a1", "expectedControlType": "Axis",
                 "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Steer", "type": "Value", "id": "a2", "expectedControlType": "Axis",
                 "processors": "AxisDeadzone", "interactions": "", "initialStateCheck": true},
                {"name": "Boost", "type": "Button", "id": "a3", "expectedControlType": "Button",
                 "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "Keyboard", "id": "b1", "path": "1DAxis", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": true, "isPartOfComposite": false},
                {"name": "positive", "id": "b2", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "b3", "path": "<Keyboard>/w", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b4", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b5", "path": "<Keyboard>/leftShift", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b6", "path": "<Keyboard>/s", "interactions": "", "processors": "",
                 "groups": "", "action": "Acceleration", "isComposite": false, "isPartOfComposite": true},
                {"name": "Keyboard", "id": "b7", "path": "1DAxis", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": true, "isPartOfComposite": false},
                {"name": "positive", "id": "b8", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "b9", "path": "<Keyboard>/d", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b10", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "negative", "id": "b11", "path": "<Keyboard>/a", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "b12", "path": "<Gamepad>/leftStick/x", "interactions": "", "processors": "",
                 "groups": "", "action": "Steer", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b13", "path": "<Keyboard>/space", "interactions": "", "processors": "",
                 "groups": "", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b14", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "",
                 "groups": "", "action": "Boost", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": []
})";
