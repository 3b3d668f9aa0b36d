<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="ostrel" tilewidth="24" tileheight="24" tilecount="60" columns="15">
 <image source="ostrel-tiles.png" width="360" height="96"/>
 <tile id="0">
  <properties>
   <property name="meaning" value="block, red"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="meaning" value="block, orange"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="meaning" value="block, yellow"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="meaning" value="block, lime"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="meaning" value="block, green"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="meaning" value="block, teal"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="meaning" value="block, sky blue"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="meaning" value="block, blue"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="meaning" value="block, violet"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="meaning" value="block, purple"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="meaning" value="block, pink"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="meaning" value="block, brown"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="meaning" value="block, white"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="meaning" value="block, grey"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="meaning" value="empty cell"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="meaning" value="target block, red"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="meaning" value="target block, orange"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="meaning" value="target block, yellow"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="meaning" value="target block, lime"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="meaning" value="target block, green"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="meaning" value="target block, teal"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="meaning" value="target block, sky blue"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="meaning" value="target block, blue"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="meaning" value="target block, violet"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="meaning" value="target block, purple"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="meaning" value="target block, pink"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="meaning" value="target block, brown"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="meaning" value="target block, white"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="meaning" value="target block, grey"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="meaning" value="the climber's start (an empty cell)"/>
  </properties>
 </tile>
</tileset>
