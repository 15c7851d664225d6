@echo off
c:
cd\games
game.exe -x 
