-- Entry script of the demo game.
print("Kestrun demo: main.lua loaded")
